// The play sheet (korvalo-export ... -o OUT.pdf): a vector PDF a page a play, read back with
// poppler's tools; and the coaches' notation as the app draws it, looked at pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "support/export_fixture.h"
#include "support/notation_play.h"

using namespace testing_support;

namespace {

// The play recorded in a fresh app; its documents folder holds it.
struct NotationPlay : ::testing::Test {
    // GoogleTest builds a new fixture for each TEST_F, so files one test writes into the documents
    // folder are not there for the next.
    Sim sim{SimOptions{}, kQuietStart};
    void SetUp() override { sim.run(notationPlayScript()); }
    fs::path playFile() const { return sim.docs.path() / kNotationPlayFile; }
};

// The exit status is not looked at here or in pdftext: a tool that fails shows up as text the
// caller's find does not meet.
std::string pdfinfo(const fs::path& pdf) { return runCommand("pdfinfo " + shellQuoted(pdf.string())).out; }
// The lone "-" sends the text to standard output. pdftotext ends each page with a form feed, which
// the playbook test uses to cut out the contents page.
std::string pdftext(const fs::path& pdf) { return runCommand("pdftotext -layout " + shellQuoted(pdf.string()) + " -").out; }

// Page 1 rendered at 72 dots an inch: one pixel a point.
Rgb renderedPage(const fs::path& pdf, int page) {
    // The picture lands beside the PDF under a name made from the page number alone, so page 1 of
    // a second PDF in the same folder overwrites the first. That works because each picture is
    // read into memory before the next is rendered.
    std::string stem = (pdf.parent_path() / ("page" + std::to_string(page))).string();
    // -singlefile keeps pdftoppm from adding a page number of its own to the name; without it the
    // file would not be stem + ".png".
    runCommand("pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
               shellQuoted(pdf.string()) + " " + shellQuoted(stem));
    return readPng(stem + ".png");
}

// Red must lie from 94 to 182 (0x8A is 138, give or take 44), with green under 70 and blue under
// 80. A pure bright red of 255 fails, as does white paper.
bool isRedInk(const unsigned char* p) { return std::abs(p[0] - 0x8A) < 45 && p[1] < 70 && p[2] < 80; }

int countInk(const Rgb& picture) {
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) n += isRedInk(picture.at(x, y));
    return n;
}

}  // namespace

TEST_F(NotationPlay, TheSheetIsOneVectorPageWithTheNameTheDescriptionAndThePlay) {
    struct Case {
        const char* paper;
        // Landscape sizes as pdfinfo prints them, in points of 1/72 inch: letter is 11 x 8.5
        // inches, so 11 * 72 = 792 and 8.5 * 72 = 612.
        const char* size;
    } cases[] = {{"a4", "841.89 x 595.28 pts (A4)"}, {"letter", "792 x 612 pts (letter)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        fs::path pdf = sim.docs.path() / (std::string("sheet-") + c.paper + ".pdf");
        RunResult r = exportPlay(shellQuoted(playFile().string()) + " -o " + shellQuoted(pdf.string()) + " --paper " + c.paper);
        ASSERT_EQ(r.status, 0) << r.out;
        std::string info = pdfinfo(pdf);
        // The newline belongs to the match: without it a count such as 12 would pass for 1.
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Page size:       " + std::string(c.size)), std::string::npos) << info;
        EXPECT_LT(fs::file_size(pdf), 200u * 1024) << "the rink and the lines are vectors, not a picture";
        std::string text = pdftext(pdf);
        EXPECT_NE(text.find("Breakout Notation"), std::string::npos) << text;
        EXPECT_NE(text.find("Playbook: Breakouts"), std::string::npos) << text;
        EXPECT_NE(text.find("LW carries up the left side"), std::string::npos) << text;
        EXPECT_NE(text.find("Carrying the puck"), std::string::npos) << "the legend";
    }
    // The page shows the play: its lines in red ink, which --no-lines leaves out (the legend
    // keeps a little).
    fs::path with = sim.docs.path() / "with.pdf", without = sim.docs.path() / "without.pdf";
    ASSERT_EQ(exportPlay(shellQuoted(playFile().string()) + " -o " + shellQuoted(with.string())).status, 0);
    ASSERT_EQ(exportPlay(shellQuoted(playFile().string()) + " -o " + shellQuoted(without.string()) + " --no-lines").status, 0);
    Rgb page = renderedPage(with, 1), bare = renderedPage(without, 1);
    // Without --paper the sheet is A4: 841.89 points at a pixel a point make 842 pixels. The
    // height, 595.28, may come out as 595 or 596, hence the tolerance below.
    ASSERT_EQ(page.width, 842);
    ASSERT_NEAR(page.height, 595, 1);
    // The legend's red is on both pages and cancels out, so the margin of 1500 pixels has to come
    // from the play's own lines.
    EXPECT_GT(countInk(page), countInk(bare) + 1500);
}

TEST_F(NotationPlay, APlaybookIsAContentsPageThenAPageAPlay) {
    // The copies hold the recorded play's contents unchanged; just the file name and the playbook
    // number in it differ. Number 5 joins the recorded play's playbook, 7 stays outside it.
    fs::copy_file(playFile(), sim.docs.path() / storage::playFileName("Another Breakout", "0000", 5));
    fs::copy_file(playFile(), sim.docs.path() / storage::playFileName("Power Play One", "0000", 7));
    fs::path pdf = sim.docs.path() / "breakouts.pdf";
    RunResult r = exportPlay("--playbook " + shellQuoted(sim.docs.str()) + " 5 -o " + shellQuoted(pdf.string()));
    ASSERT_EQ(r.status, 0) << r.out;
    std::string info = pdfinfo(pdf);
    // One contents page and two plays: the recorded one and its copy in playbook 5.
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_LT(fs::file_size(pdf), 3u * 200 * 1024);
    std::string text = pdftext(pdf);
    auto contents = text.substr(0, text.find('\f'));
    EXPECT_NE(contents.find("Breakouts"), std::string::npos) << contents;
    EXPECT_LT(contents.find("Another Breakout"), contents.find("Breakout Notation")) << "by name";
    EXPECT_EQ(contents.find("Power Play One"), std::string::npos) << "another playbook's play";
    EXPECT_NE(text.find("page 3"), std::string::npos);
}

TEST_F(NotationPlay, BadSheetRequestsGetAReasonAndLeaveNothing) {
    struct Case {
        const char* name;
        std::string args;
        // Status 2 is for a command line that is wrong in itself, 1 for one that reads well but
        // cannot be carried out. So playbook 4, in range but empty, gives 1, and playbook 10 gives
        // 2.
        int status;
        const char* says;
    } cases[] = {
        {"no play of the playbook", "--playbook " + shellQuoted(sim.docs.str()) + " 4", 1, "no play of playbook 4"},
        {"a playbook number out of range", "--playbook " + shellQuoted(sim.docs.str()) + " 10", 2, "--playbook needs"},
        {"an unknown paper", shellQuoted(playFile().string()) + " --paper a3", 2, "--paper needs a4 or letter"},
        {"a play and a playbook", shellQuoted(playFile().string()) + " --playbook " + shellQuoted(sim.docs.str()) + " 5", 2, "not both"},
        {"not a play", shellQuoted((sim.docs.path() / "settings.json").string()), 1, "is not a play file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path pdf = sim.docs.path() / "out.pdf";
        RunResult r = exportPlay(c.args + " -o " + shellQuoted(pdf.string()));
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(pdf));
    }
    // Playbook 5 does hold a play, so the refusal can come just from the .mp4 name.
    RunResult r = exportPlay("--playbook " + shellQuoted(sim.docs.str()) + " 5 -o " + shellQuoted((sim.docs.path() / "v.mp4").string()));
    EXPECT_EQ(r.status, 2) << "a playbook is a sheet only";
}

// The app's own drawing (the driver's screen): the pass dashed, the carry wavy, a skate solid.
TEST_F(NotationPlay, OnScreenThePassIsDashedAndTheCarryWavy) {
    fs::path png = sim.docs.path() / "screen.png";
    sim.run("shot " + png.string());
    Rgb screen = readPng(png.string());
    // The probes below use play coordinates as pixel positions without scaling, which holds at
    // this width.
    ASSERT_EQ(screen.width, 1024);
    // Taken with no script run since the shot, so these positions are the ones in the picture.
    nlohmann::json team = sim.dump()["team"];
    const std::vector<model::Frame>& frames = sim.ctx().play.frames;
    LineProbe probe{
        // Within a pixel of the point: the renderer puts a line's pixels half a pixel aside.
        [&](double x, double y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
                    // The bounds are tested before the pixel is read, since the 3 x 3 square
                    // around a point at the edge reaches outside the picture.
                    if (px >= 0 && py >= 0 && px < screen.width && py < screen.height && isRedInk(screen.at(px, py))) return true;
                }
            return false;
        },
        [&](double x, double y) {
            // A point within 24 units of a visible player does not count as clear, because his
            // drawing there could cover the line or pass for its ink.
            for (const auto& p : team)
                if (p["visible"] == true && std::hypot(p["x"].get<double>() - x, p["y"].get<double>() - y) < 24) return false;
            return true;
        }};
    model::Flight pass = firstPass(frames);
    ASSERT_EQ(pass.player, 1);
    ASSERT_EQ(pass.receiver, 4);
    EXPECT_GE(probe.gapsAlong(pass.from, pass.to), 6) << "dashes with gaps between them";

    // The last argument picks the kind of run: true for one with the puck, false for a plain
    // skate.
    auto [a, b] = firstRun(frames, 1, true);
    EXPECT_GE(probe.offTheLineAlong(a, b), 20) << "the carry leaves the straight line between its ends";
    auto [e, f] = firstRun(frames, 2, false);  // red LD skates from (374, 309) to (520, 470)
    EXPECT_LE(probe.offTheLineAlong(e, f), 3) << "a skate stays on it";
    EXPECT_EQ(probe.gapsAlong(e, f), 0) << "and has no gaps";
}

// The Export dialog's "Play sheet (PDF)": the sheet of the play as it is, in the videos folder.
TEST_F(NotationPlay, TheExportDialogWritesThePlaySheet) {
    // Buttons count from 1, so 4 is the sheet, after MP4, GIF and WebM. The first wait lets the
    // dialog open before its button is pressed.
    sim.run("gui click BUT_EXPORT\nwait 100\ngui button WIN_EXPORT 4\nwait 300");
    nlohmann::json dump = sim.dump();
    EXPECT_EQ(dump["videos"], nlohmann::json::array({"Breakout Notation.pdf"}));
    // Stays empty when no alert is up, so a missing message fails the comparison below.
    std::string message;
    for (const auto& w : dump["widgets"])
        if (w["name"] == "WIN_ALERT") message = w.value("caption", "");
    EXPECT_EQ(message, "Saved in Videos: Breakout Notation.pdf");
    fs::path pdf = sim.videos.path() / "Breakout Notation.pdf";
    EXPECT_NE(pdfinfo(pdf).find("Pages:           1\n"), std::string::npos);
    std::string text = pdftext(pdf);
    EXPECT_NE(text.find("Breakout Notation"), std::string::npos) << text;
    EXPECT_NE(text.find("Playbook: Breakouts"), std::string::npos) << text;
    EXPECT_NE(text.find("blocks the lane."), std::string::npos) << text;
}
