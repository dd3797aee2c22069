// Pictures from SVG and from templates with tables, sounds from sox and lame, and the incremental skip.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "baker_run.h"

namespace baker_test {
namespace {

namespace fs = std::filesystem;

// Runs the baker on small fixture trees and inspects the files it makes: the sizes of the PNGs,
// the first bytes of the MP3s, and the absence of intermediate files. The tests of broken tables
// check instead that each fault is reported at its file and line and that no output appears for
// it. The last test bakes twice into one folder and changes file times in between, to see which
// outputs are made again. Each test has its own scratch folder, so none depends on what another
// has baked.
BakerRun bake_good(const fs::path& out) {
    return run_baker({"--assets", fixture("good").string(), "--out", out.string()});
}

TEST(Pictures, EverySvgAndEveryTableRowBecomesAPng) {
    ScratchDir out;
    const auto run = bake_good(out.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;

    struct Expected {
        const char* path;
        int w, h;
    };
    // chip_b takes its width and colour from @set values ($wide, $red); chip_c lies in a sub-folder.
    const Expected pictures[] = {
        {"res/t/pill.png", 30, 12},
        {"res/t/back.png", 8, 8},
        {"res/t/chip_a.png", 20, 10},
        {"res/t/chip_b.png", 36, 10},
        {"res/t/more/chip_c.png", 52, 10},
    };
    // The trace adds the picture's path to a failure, which would otherwise show only two pairs of
    // numbers.
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.path);
        EXPECT_EQ(png_size(out.path() / p.path), std::make_pair(p.w, p.h));
    }
    EXPECT_FALSE(fs::exists(out.path() / "res/t/chip.png")); // a template alone is not a picture
}

TEST(Pictures, TableFaultsNameTheirFileAndLine) {
    ScratchDir out;
    const auto run = run_baker({"--assets", fixture("broken_table").string(), "--out", out.path().string()});
    EXPECT_EQ(run.exit_code, 1);
    const fs::path dir = fixture("broken_table") / "pictures/res/t";
    // All three messages must come from the one run, so the baker may not stop at the first fault.
    // The second is reported in the template, where the placeholder stands, although the table is
    // what lacks the column.
    for (const std::string& expected : {
             (dir / "boxes.table").string() + ":4: the row has 2 cells, the header 3",
             (dir / "box.svgt").string() + ":3: placeholder '{{edge}}' has no column or @set in boxes.table",
             (dir / "boxes.table").string() + ":2: column 'size' is not used by box.svgt",
         })
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    // A table whose template does not fit it makes no picture at all.
    EXPECT_FALSE(fs::exists(out.path() / "res/t/box_a.png"));
}

TEST(Sounds, TableLinesBecomeMp3Files) {
    ScratchDir out;
    const auto run = bake_good(out.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string mp3 = read_text(out.path() / "sound/t/beep.mp3");
    // Guards the reads of the first bytes below.
    ASSERT_GE(mp3.size(), 4u);
    // An MP3 file begins either with an ID3v2 tag, marked by the letters "ID3", or straight with
    // an audio frame; which one depends on the encoder, so both are accepted.
    const bool tagged = mp3.compare(0, 3, "ID3") == 0;
    // A frame starts with eleven set bits: a first byte of 0xff and the top three bits of the
    // second, which the mask 0xe0 picks out. The casts matter where char is signed, as 0xff would
    // then read as -1 and never match.
    const bool frame =
        static_cast<unsigned char>(mp3[0]) == 0xff && (static_cast<unsigned char>(mp3[1]) & 0xe0) == 0xe0;
    EXPECT_TRUE(tagged || frame);
    EXPECT_FALSE(fs::exists(out.path() / ".bake/sounds/sound/t/beep.mp3.wav")); // the WAV is only a step
}

TEST(Sounds, SpokenLinesAreSpeechResampledThroughTheirEffects) {
    ScratchDir out;
    const auto run = run_baker({"--assets", fixture("speech").string(), "--out", out.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // Two syllables at 96 kb/s are several times a 50 ms tick.
    const std::string voice = read_text(out.path() / "sound/t/ni_hao.mp3");
    const std::string tick = read_text(out.path() / "sound/t/tick.mp3");
    ASSERT_GE(voice.size(), 4u);
    EXPECT_TRUE(voice.compare(0, 3, "ID3") == 0 || static_cast<unsigned char>(voice[0]) == 0xff);
    // A ratio, not a fixed size, because the exact length of the speech may vary. At 96 kb/s a
    // second takes 12,000 bytes, so 50 ms come to about 600 before any tag or padding.
    EXPECT_GT(voice.size(), 4 * tick.size());
    EXPECT_FALSE(fs::exists(out.path() / ".bake/sounds/sound/t/ni_hao.mp3.speech.wav"));
}

TEST(Sounds, SpokenLineFaultsNameTheirFileAndLine) {
    ScratchDir out;
    const auto run = run_baker({"--assets", fixture("speech_broken").string(), "--out", out.path().string()});
    EXPECT_EQ(run.exit_code, 1);
    const std::string table = (fixture("speech_broken") / "sounds/voices.table").string();
    EXPECT_NE(run.output.find(table + ":2: a spoken line is OUT.mp3 | speak VOICE TEXT | EFFECTS"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(table + ":3: a spoken line is OUT.mp3 | speak VOICE TEXT | EFFECTS"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(out.path() / "sound/t/mute.mp3"));
    EXPECT_FALSE(fs::exists(out.path() / "sound/t/nobody.mp3"));
}

TEST(Incremental, OnlyOutputsOlderThanTheirSourcesAreRemade) {
    ScratchDir out;
    // The first bake fills the folder; the second one below is the one under test.
    ASSERT_EQ(bake_good(out.path()).exit_code, 0);

    const fs::path stale = out.path() / "res/t/chip_a.png";
    const fs::path fresh = out.path() / "res/t/pill.png";
    // Twenty years back, to be older than any source file of the fixture.
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20);
    // An hour ahead, so that it is newer than the sources and also differs from the time a remake
    // would leave on the file.
    const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
    fs::last_write_time(stale, long_ago);
    fs::last_write_time(fresh, later);
    // The third state beside older and newer: an output that is not there at all must be made
    // again.
    fs::remove(out.path() / "sound/t/beep.mp3");

    const auto run = bake_good(out.path());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The counts cover the whole fixture, one remade and four kept out of five pictures, so adding
    // a picture, sound or layout to it changes these lines.
    EXPECT_NE(run.output.find("pictures: 1 made, 4 up to date"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("sounds: 1 made, 0 up to date"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("layouts: 0 written, 2 unchanged"), std::string::npos) << run.output;
    EXPECT_GT(fs::last_write_time(stale), long_ago);
    // An unchanged time shows that the file was left alone, since writing it would have set the
    // present time.
    EXPECT_EQ(fs::last_write_time(fresh), later);
    // The remade picture must be a proper one, not just a file with a new date.
    EXPECT_EQ(png_size(stale), std::make_pair(20, 10));
}

} // namespace
} // namespace baker_test
