#include "baker/picture_baker.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <set>

#include "baker/diagnostics.h"
#include "baker/freshness.h"
#include "baker/layout_compiler.h"
#include "baker/process.h"
#include "baker/svg_template.h"
#include "baker/text_table.h"

namespace baker {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> files_with(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

bool is_picture_output(const std::string& out) { return is_plain_relative(out) && fs::path(out).extension() == ".png"; }

/// The rows of one table, each filled into its template. Faults are reported; faulty rows are left out.
void plan_table(const fs::path& table_path, std::vector<PictureJob>& jobs, Diagnostics& diagnostics) {
    auto table = read_text_table(table_path, diagnostics);
    if (!table) return;
    fs::path template_path;
    std::string template_text;
    std::map<std::string, std::string> sets;
    std::map<std::string, int> set_lines;
    for (const auto& d : table->directives) {
        const std::string& name = d.cells[0];
        if (name == "template" && d.cells.size() == 2) {
            template_path = table_path.parent_path() / d.cells[1];
            if (!read_file(template_path, template_text)) {
                diagnostics.error(table_path, d.line, "missing template '" + d.cells[1] + "'");
                return;
            }
        } else if (name == "set" && d.cells.size() == 3) {
            sets[d.cells[1]] = d.cells[2];
            set_lines[d.cells[1]] = d.line;
        } else {
            diagnostics.error(table_path, d.line, "unknown directive (@template FILE or @set KEY VALUE)");
            return;
        }
    }
    if (template_path.empty()) {
        diagnostics.error(table_path, 0, "a picture table names its template with @template FILE");
        return;
    }
    const auto& columns = table->header.cells;
    if (columns.empty() || columns[0] != "out") {
        diagnostics.error(table_path, table->header.line, "the header's first column is 'out'");
        return;
    }
    // Every placeholder needs a column or a @set; every column but `out` must be used.
    bool ok = true;
    std::set<std::string> used;
    for (const auto& p : find_placeholders(template_text)) {
        used.insert(p.key);
        if (std::find(columns.begin(), columns.end(), p.key) == columns.end() && !sets.count(p.key)) {
            diagnostics.error(
                template_path,
                p.line,
                "placeholder '{{" + p.key + "}}' has no column or @set in " + table_path.filename().string());
            ok = false;
        }
    }
    for (size_t c = 1; c < columns.size(); ++c) {
        if (!used.count(columns[c])) {
            diagnostics.error(table_path,
                              table->header.line,
                              "column '" + columns[c] + "' is not used by " + template_path.filename().string());
            ok = false;
        }
    }
    if (!ok) return;
    for (const auto& row : table->rows) {
        std::map<std::string, std::string> values;
        for (const auto& [key, value] : sets) values[key] = escape_xml(value);
        bool row_ok = true;
        for (size_t c = 0; c < columns.size(); ++c) {
            std::string cell = row.cells[c];
            if (cell.size() > 1 && cell[0] == '$') {
                auto it = sets.find(cell.substr(1));
                if (it == sets.end()) {
                    diagnostics.error(table_path, row.line, "'" + cell + "' names no @set");
                    row_ok = false;
                    continue;
                }
                cell = it->second;
            }
            values[columns[c]] = escape_xml(cell);
        }
        const std::string& out = row.cells[0];
        if (!is_picture_output(out)) {
            diagnostics.error(table_path, row.line, "out '" + out + "' must be a relative path ending in .png");
            row_ok = false;
        }
        if (!row_ok) continue;
        jobs.push_back({out, table_path, template_path, row.line, fill_template(template_text, values)});
    }
}

} // namespace

std::vector<PictureJob> plan_pictures(const fs::path& pictures_dir, Diagnostics& diagnostics) {
    std::vector<PictureJob> jobs;
    for (const auto& svg : files_with(pictures_dir, ".svg")) {
        fs::path out = svg.lexically_relative(pictures_dir);
        out.replace_extension(".png");
        jobs.push_back({out.generic_string(), svg, {}, 0, {}});
    }
    for (const auto& table : files_with(pictures_dir, ".table")) plan_table(table, jobs, diagnostics);

    std::map<std::string, const PictureJob*> first_maker;
    std::vector<PictureJob> unique;
    for (const auto& job : jobs) {
        auto [it, fresh] = first_maker.emplace(job.out, &job);
        if (fresh) {
            unique.push_back(job);
            continue;
        }
        const PictureJob& first = *it->second;
        diagnostics.error(job.source,
                          job.line,
                          "picture '" + job.out + "' is also made by " + first.source.string() +
                              (first.line ? ":" + std::to_string(first.line) : ""));
    }
    return unique;
}

BakeCounts bake_pictures(const std::vector<PictureJob>& jobs, const fs::path& out_dir, const fs::path& work_dir,
                         bool force, Diagnostics& diagnostics) {
    std::vector<const PictureJob*> stale;
    BakeCounts counts;
    for (const auto& job : jobs) {
        std::vector<fs::path> inputs{job.source};
        if (!job.template_file.empty()) inputs.push_back(job.template_file);
        if (!force && is_fresh(out_dir / job.out, inputs))
            ++counts.fresh;
        else
            stale.push_back(&job);
    }
    std::vector<std::function<void()>> work;
    std::atomic<int> made{0};
    for (const PictureJob* job : stale) {
        work.emplace_back([job, &out_dir, &work_dir, &diagnostics, &made] {
            const fs::path out = out_dir / job->out;
            fs::path svg = job->source;
            std::string error;
            if (!job->svg.empty()) {
                svg = work_dir / (job->out + ".svg");
                if (!write_file_atomically(svg, job->svg, error)) {
                    diagnostics.error(job->source, job->line, error);
                    return;
                }
            }
            std::error_code ec;
            fs::create_directories(out.parent_path(), ec);
            fs::path part = out;
            part += ".part";
            const auto result =
                run_process({"rsvg-convert", "--format=png", "--output=" + part.string(), svg.string()});
            if (!result.started) {
                diagnostics.error("rsvg-convert is missing (Debian package librsvg2-bin)");
                return;
            }
            if (result.exit_code != 0) {
                fs::remove(part, ec);
                diagnostics.error(job->source, job->line, "rsvg-convert failed: " + trimmed(result.output));
                return;
            }
            fs::rename(part, out, ec);
            if (ec) {
                diagnostics.error(job->source, job->line, "cannot write " + out.string() + ": " + ec.message());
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
