#pragma once
// The object of several notifications. Built on the poster's stack and posted synchronously, so a receiver
// copies what it keeps.
#include "engine/base/ref.h"

class NotifyData : public engine::Ref {
public:
    NotifyData() = default;
    NotifyData(int type, void* data) : type(type), data(data) {}

    int type = 0; ///< the event code; -1 when only the data matters
    void* data = nullptr;
};
