#include "baker/sound_baker.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <sstream>

#include "baker/diagnostics.h"
#include "baker/freshness.h"
#include "baker/layout_compiler.h"
#include "baker/process.h"

namespace baker {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string tool_failure(const std::string& tool, const ProcessResult& result) {
    std::string output = result.output;
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    return tool + " failed: " + output;
}

} // namespace

std::vector<SoundJob> plan_sounds(const fs::path& sounds_dir, Diagnostics& diagnostics) {
    std::vector<SoundJob> jobs;
    std::error_code ec;
    if (!fs::is_directory(sounds_dir, ec)) return jobs;
    std::vector<fs::path> tables;
    for (const auto& entry : fs::recursive_directory_iterator(sounds_dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".table") tables.push_back(entry.path());
    std::sort(tables.begin(), tables.end());

    std::map<std::string, std::pair<fs::path, int>> first_maker;
    for (const auto& table : tables) {
        std::string text;
        if (!read_file(table, text)) {
            diagnostics.error(table, 0, "cannot read the file");
            continue;
        }
        std::istringstream in(text);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::string content = trim(line);
            if (content.empty() || content[0] == '#') continue;
            std::vector<std::string> columns;
            std::istringstream parts(content);
            for (std::string part; std::getline(parts, part, '|');) columns.push_back(trim(part));
            if (columns.size() < 2 || columns.size() > 3) {
                diagnostics.error(table, number, "a sound line is OUT.mp3 | SYNTH ARGUMENTS | EFFECTS");
                continue;
            }
            SoundJob job{columns[0],
                         table,
                         number,
                         words(columns[1]),
                         columns.size() > 2 ? words(columns[2]) : std::vector<std::string>{}};
            if (!is_plain_relative(job.out) || fs::path(job.out).extension() != ".mp3") {
                diagnostics.error(table, number, "out '" + job.out + "' must be a relative path ending in .mp3");
                continue;
            }
            if (job.synth.empty()) {
                diagnostics.error(table, number, "the synth arguments are missing");
                continue;
            }
            if (job.synth[0] == "speak") {
                if (job.synth.size() < 3) {
                    diagnostics.error(table, number, "a spoken line is OUT.mp3 | speak VOICE TEXT | EFFECTS");
                    continue;
                }
                job.voice = job.synth[1];
                for (size_t i = 2; i < job.synth.size(); ++i) job.speech += (i > 2 ? " " : "") + job.synth[i];
                job.synth.clear();
            }
            auto [it, fresh] = first_maker.emplace(job.out, std::pair{table, number});
            if (!fresh) {
                diagnostics.error(table,
                                  number,
                                  "sound '" + job.out + "' is also made at " + it->second.first.string() + ":" +
                                      std::to_string(it->second.second));
                continue;
            }
            jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

BakeCounts bake_sounds(const std::vector<SoundJob>& jobs, const fs::path& out_dir, const fs::path& work_dir, bool force,
                       Diagnostics& diagnostics) {
    BakeCounts counts;
    std::vector<std::function<void()>> work;
    std::atomic<int> made{0};
    for (const auto& job : jobs) {
        if (!force && is_fresh(out_dir / job.out, {job.table})) {
            ++counts.fresh;
            continue;
        }
        work.emplace_back([&job, &out_dir, &work_dir, &diagnostics, &made] {
            std::error_code ec;
            const fs::path out = out_dir / job.out;
            const fs::path wav = work_dir / (job.out + ".wav");
            fs::create_directories(wav.parent_path(), ec);
            fs::create_directories(out.parent_path(), ec);
            const bool spoken = !job.voice.empty();
            const fs::path speech = work_dir / (job.out + ".speech.wav");
            if (spoken) {
                const auto said = run_process({"espeak-ng", "-v", job.voice, "-w", speech.string(), "--", job.speech});
                if (!said.started) {
                    diagnostics.error("espeak-ng is missing (Debian package espeak-ng)");
                    return;
                }
                if (said.exit_code != 0) {
                    diagnostics.error(job.table, job.line, tool_failure("espeak-ng", said));
                    return;
                }
            }
            std::vector<std::string> sox{"sox"};
            if (spoken) {
                sox.insert(sox.end(), {speech.string(), "-r", "44100", "-b", "16", "-c", "1", wav.string()});
            } else {
                sox.insert(sox.end(), {"-n", "-r", "44100", "-b", "16", "-c", "1", wav.string(), "synth"});
                sox.insert(sox.end(), job.synth.begin(), job.synth.end());
            }
            sox.insert(sox.end(), job.effects.begin(), job.effects.end());
            const auto synthesised = run_process(sox);
            if (spoken) fs::remove(speech, ec);
            if (!synthesised.started) {
                diagnostics.error("sox is missing (Debian package sox)");
                return;
            }
            if (synthesised.exit_code != 0) {
                diagnostics.error(job.table, job.line, tool_failure("sox", synthesised));
                return;
            }
            fs::path part = out;
            part += ".part";
            const auto encoded = run_process({"lame", "--quiet", "-m", "m", "-b", "96", wav.string(), part.string()});
            fs::remove(wav, ec);
            if (!encoded.started) {
                diagnostics.error("lame is missing (Debian package lame)");
                return;
            }
            if (encoded.exit_code != 0) {
                fs::remove(part, ec);
                diagnostics.error(job.table, job.line, tool_failure("lame", encoded));
                return;
            }
            fs::rename(part, out, ec);
            if (ec) {
                diagnostics.error(job.table, job.line, "cannot write " + out.string() + ": " + ec.message());
                return;
            }
            ++made;
        });
    }
    run_parallel(work);
    counts.made = made;
    return counts;
}

} // namespace baker
