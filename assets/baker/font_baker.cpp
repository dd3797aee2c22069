/*
 * Bakes fonts in two steps: plan_fonts() reads the tables and drops the faulty ones, then
 * bake_fonts() renders those that are out of date as parallel jobs. A failure is reported and ends
 * only that font. A font counts as made when both its files were written and as fresh when both
 * were up to date, so a failed one is in neither count.
 */
#include "baker/font_baker.h"

#include <algorithm>
#include <atomic>

#include "baker/diagnostics.h"
#include "baker/font_page.h"
#include "baker/freshness.h"
#include "baker/png_file.h"
#include "baker/process.h"

namespace baker {

namespace fs = std::filesystem;

std::vector<FontSpec> plan_fonts(const fs::path& fonts_dir, const std::set<std::string, std::less<>>& pictures,
                                 Diagnostics& diagnostics) {
    std::vector<fs::path> tables;
    std::error_code ec;
    // With the error_code overload a missing fonts folder gives an empty plan instead of an
    // exception.
    if (fs::is_directory(fonts_dir, ec))
        for (const auto& entry : fs::recursive_directory_iterator(fonts_dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".font") tables.push_back(entry.path());
    // Directory iteration has no specified order; sorting gives the same order of fonts and errors
    // on each run.
    std::sort(tables.begin(), tables.end());

    std::vector<FontSpec> fonts;
    for (const auto& table : tables) {
        // The path below fonts/ without its extension, later written with forward slashes on every
        // platform.
        fs::path stem = table.lexically_relative(fonts_dir);
        stem.replace_extension();
        auto spec = read_font_table(table, stem.generic_string(), diagnostics);
        if (!spec) continue;
        if (pictures.count(spec->page)) {
            diagnostics.error(table, 0, "the page '" + spec->page + "' is also made by pictures/");
            continue;
        }
        fonts.push_back(std::move(*spec));
    }
    return fonts;
}

BakeCounts bake_fonts(const std::vector<FontSpec>& fonts, const fs::path& out_dir, const fs::path& label_root,
                      bool force, Diagnostics& diagnostics) {
    BakeCounts counts;
    std::vector<std::function<void()>> work;
    std::atomic<int> made{0};
    for (const FontSpec& spec : fonts) {
        const std::vector<fs::path> inputs{spec.table, spec.face_file};
        // One outdated file of the pair is enough to remake both.
        if (!force && is_fresh(out_dir / spec.out, inputs) && is_fresh(out_dir / spec.page, inputs)) {
            ++counts.fresh;
            continue;
        }
        // The job holds references to its spec, the folders and `made`, so these must stay in
        // place until run_parallel() has finished. `made` is atomic because jobs may raise it at
        // the same time, while `fresh` is only counted in this loop.
        work.emplace_back([&spec, &out_dir, &label_root, &diagnostics, &made] {
            // A failed font leaves no stale .fnt for the engine to load.
            std::error_code ec;
            fs::remove(out_dir / spec.out, ec);
            auto font = render_font(spec, diagnostics);
            if (!font) return;
            std::string error;
            // The page first: a .fnt never names a page that is not there.
            if (!write_png_atomically(out_dir / spec.page, font->page_width, font->page_height, font->rgba, error) ||
                !write_file_atomically(out_dir / spec.out,
                                       font_json(*font,
                                                 fs::path(spec.page).filename().string(),
                                                 spec.table.lexically_relative(label_root).generic_string()),
                                       error)) {
                diagnostics.error(spec.table, 0, error);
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
