#pragma once
// Finds the drawing path when `--renderer` leaves it to the client. Where a GPU device exists, a child process
// makes a GL context and reports its renderer string: a GL driver maps and relocates tens of megabytes (60 MB for
// a software rasterizer), which this process would keep for its whole life had it loaded the driver itself.
#include <optional>
#include <string>

#include "drawing_path.h"

namespace desktop {

class DrawingPathProbe {
public:
    /// Starts the child when it is needed. Call before SDL starts in this process and before other threads exist.
    explicit DrawingPathProbe(RendererRequest request);
    ~DrawingPathProbe();
    DrawingPathProbe(const DrawingPathProbe&) = delete;
    DrawingPathProbe& operator=(const DrawingPathProbe&) = delete;

    /// The path, waiting for the child's answer when there is one to wait for; logs the choice and its reason.
    DrawingPath path();

private:
    std::optional<std::string> child_answer();

    RendererRequest request_;
    int pid_ = -1, fd_ = -1;
};

/// Whether a GPU device node exists that a GL driver could use (/dev/dri/…, /dev/nvidia…).
bool has_gpu_device();

} // namespace desktop
