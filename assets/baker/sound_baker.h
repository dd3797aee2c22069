#pragma once
// Sound effects by synthesis and voices by speech: each line of a sounds/**.table is
//     OUT.mp3 | SYNTH ARGUMENTS | EFFECTS        sox renders `sox -n -r 44100 -b 16 -c 1 WAV synth ARGS EFFECTS`
//     OUT.mp3 | speak VOICE TEXT... | EFFECTS    espeak-ng speaks TEXT in VOICE, sox resamples it through EFFECTS
// and lame encodes the WAV.
// An output newer than its table is left alone.
#include <filesystem>
#include <string>
#include <vector>

#include "baker/bake_counts.h"

namespace baker {

class Diagnostics;

struct SoundJob {
    std::string out; // "sound/Effect/click.mp3"
    std::filesystem::path table;
    int line = 0;
    std::vector<std::string> synth;   // arguments after "synth"
    std::vector<std::string> effects; // sox effects after the synth
    std::string voice;                // a spoken line: espeak-ng's voice ("cmn-latn-pinyin+f3")
    std::string speech;               // and what it says
};

std::vector<SoundJob> plan_sounds(const std::filesystem::path& sounds_dir, Diagnostics& diagnostics);

BakeCounts bake_sounds(const std::vector<SoundJob>& jobs, const std::filesystem::path& out_dir,
                       const std::filesystem::path& work_dir, bool force, Diagnostics& diagnostics);

} // namespace baker
