// wlqp-baker: bakes the text sources under assets/ into the files the client loads.
#include <iostream>

#include "baker/command_line.h"
#include "baker/diagnostics.h"
#include "baker/font_baker.h"
#include "baker/freshness.h"
#include "baker/layout_baker.h"
#include "baker/names_manifest.h"
#include "baker/picture_baker.h"
#include "baker/sound_baker.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = baker::parse_command_line({argv + 1, argv + argc}, error);
    // The exit status is 2 for an unusable command line, 1 when errors were reported and 0
    // otherwise. Nothing has been planned or written yet at this point.
    if (!options) {
        std::cerr << "wlqp-baker: " << error << '\n' << baker::kUsage;
        return 2;
    }
    baker::Diagnostics diagnostics(std::cerr);
    const auto work_dir = options->out_dir / ".bake";

    // Layouts are checked against the pictures the sources make, so the plan comes first even when only the
    // layouts are baked.
    const auto pictures = baker::plan_pictures(options->assets_dir / "pictures", diagnostics);
    baker::BakeCatalog catalog;
    for (const auto& job : pictures) catalog.pictures.insert(job.out);
    // Fonts are planned against the source pictures alone; their own pages join the catalog only
    // in the loop below.
    const auto fonts = baker::plan_fonts(options->assets_dir / "fonts", catalog.pictures, diagnostics);
    for (const auto& font : fonts) {
        catalog.fonts.insert(font.out);
        // A font's page counts as a picture too, so the catalog must be complete before the
        // layouts are baked against it.
        catalog.pictures.insert(font.page);
    }

    if (options->wants("pictures")) {
        const auto counts =
            baker::bake_pictures(pictures, options->out_dir, work_dir / "pictures", options->force, diagnostics);
        if (!options->quiet) std::cout << "pictures: " << counts.made << " made, " << counts.fresh << " up to date\n";
    }
    if (options->wants("sounds")) {
        const auto sounds = baker::plan_sounds(options->assets_dir / "sounds", diagnostics);
        const auto counts =
            baker::bake_sounds(sounds, options->out_dir, work_dir / "sounds", options->force, diagnostics);
        if (!options->quiet) std::cout << "sounds: " << counts.made << " made, " << counts.fresh << " up to date\n";
    }
    if (options->wants("fonts")) {
        const auto counts =
            baker::bake_fonts(fonts, options->out_dir, options->assets_dir.parent_path(), options->force, diagnostics);
        if (!options->quiet) std::cout << "fonts: " << counts.made << " made, " << counts.fresh << " up to date\n";
    }
    if (options->wants("layouts")) {
        baker::LayoutBakeRequest request{options->assets_dir, options->out_dir, options->layouts};
        std::optional<baker::NamesManifest> names;
        if (!options->names_file.empty()) {
            // This `error` hides the outer one and starts empty, as `read_names_manifest` needs.
            std::string text, error;
            if (!baker::read_file(options->names_file, text))
                error = "cannot be read";
            else
                names = baker::read_names_manifest(text, error);
            if (!names) diagnostics.error(options->names_file, 0, error);
            // The request only borrows the manifest. `names` is declared outside this block so
            // that it is still alive when `bake_layouts` runs.
            request.names = names ? &*names : nullptr;
        }
        // Layouts are never baked unchecked when a check was asked for.
        const bool checkable = options->names_file.empty() || request.names;
        // With an unusable manifest no layout is written and no summary is printed; the error
        // reported above still makes the run end with status 1.
        const auto summary =
            checkable ? baker::bake_layouts(request, catalog, diagnostics) : baker::LayoutBakeSummary{};
        if (!options->quiet && checkable)
            std::cout << "layouts: " << summary.written << " written, " << summary.unchanged << " unchanged\n";
    }
    // Planning and baking report to the same object, so an error found while planning pictures
    // fails even a run that bakes only layouts.
    if (diagnostics.error_count() > 0) {
        std::cerr << "wlqp-baker: " << diagnostics.error_count() << " error(s)\n";
        return 1;
    }
    return 0;
}
