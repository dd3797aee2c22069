#pragma once

namespace baker {

/// How many outputs a step made and how many it found already up to date.
struct BakeCounts {
    int made = 0;
    int fresh = 0;
};

} // namespace baker
