#pragma once
// Hands a transfer's progress and finish to the engine thread. The callbacks live in a context that the last
// posted function releases, on the engine thread, after the finish callback has run.
#include <atomic>
#include <memory>
#include <string>

#include "core/tools/class_tools.h"

class transfer_reporter {
public:
    enum class kind { upload, download };
    transfer_reporter(kind k, transfer_callbacks callbacks);

    /// From the transfer's progress function: reports when the whole percentage differs from the last one
    /// reported by any transfer of this kind. A total of 0 or less reports nothing.
    void progress(double done, double total);
    /// Hands over the finish callback; nothing may be reported after it.
    void finish(int code, std::string text);

private:
    std::shared_ptr<transfer_callbacks> m_callbacks;
    kind m_kind;
};

/// Sets up libcurl once for the process, before any transfer thread uses it.
void transfer_global_init();
