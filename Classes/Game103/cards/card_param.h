#pragma once
// What a card picture of a hand view remembers: the card byte it shows and whether it is raised.
#include <cstdint>

#include "engine/base/ref.h"

namespace Game103 {

class CardParam final : public engine::Ref {
public:
    static engine::RefPtr<CardParam> create();

    std::uint8_t value = 0;
    bool up = false;

private:
    CardParam() = default;
};

} // namespace Game103
