// Export: korvalo-export and the in-app export write real files with FFmpeg's encoders; what
// they hold is checked with ffprobe and ffmpeg, and against the driver's own screen.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <tuple>

#include "export/clip_writer.h"
#include "export/formats.h"
#include "windows/export_window.h"
#include "gui/kit.h"
#include "platform/video/ffmpeg_video_tools.h"
#include "storage/play_name.h"
#include "support/export_fixture.h"

using namespace testing_support;
using nlohmann::json;

namespace {

// A play of `frames` frames in which red player 1 skates right 5 units a frame.
std::string skatingPlay(int frames) {
    json players = json::array();
    for (int f = 0; f < frames; ++f)
        for (int slot = 1; slot <= 210; ++slot) {
            if (slot == 2) players.push_back(300 + 5 * f);
            else if (slot == 3) players.push_back(300);
            else if (slot == 5) players.push_back(true);
            else if (slot % 5 == 0 && slot <= 110) players.push_back(false);
            else players.push_back(0);
        }
    return json{{"name", "Skate"}, {"players", players}}.dump();
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Rows of the screen that the video shows as the app does: below the header with the play's
// name and the Export button, above the command bar (the video leaves the editor's controls out).
constexpr int kTop = 50, kBottom = 698;

}  // namespace

// One recorded play written as MP4, WebM and GIF, each probed and compared frame by frame
// with the driver's shot of the same play at the same frame.
TEST(ExportedVideos, ProbeRightAndMatchTheDriversShots) {
    Sim sim{SimOptions{}, kQuietStart};
    sim.run(kRecordPlay);
    sim.run(kSaveAsBreakout);
    int frames = int(sim.ctx().play.frames.size());
    ASSERT_GT(frames, 60);
    fs::path play = sim.docs.path() / storage::playFileName("Breakout", "0000", 1);
    ASSERT_TRUE(fs::exists(play));
    TempDir out;

    struct Case {
        const char* ext;
        const char* codec;
        const char* pixelFormat;
        double threshold;  // dB
    };
    // Measured on this play: 4:2:0 chroma alone keeps the rink's thin red and blue lines and
    // letters at 34 dB, so the right frame scores 32.4-33.4 dB in MP4 and WebM; the GIF's
    // palette with its ordered dither 39-40.7 dB. The frame one before or after scores 31.5-31.8
    // (GIF 35.9-36.6), three off 30.0 (GIF 32.6), forty off 28.3, a broken picture a few dB.
    // The thresholds sit 1.4-2 dB under the right frame, above a frame three off; the check
    // that the right frame beats the frame three off by 1 dB catches a smaller slip.
    const Case cases[] = {{"mp4", "h264", "yuv420p", 31}, {"webm", "vp9", "yuv420p", 31}, {"gif", "gif", "bgra", 37}};
    for (const Case& c : cases) {
        std::string video = (out.path() / (std::string("breakout.") + c.ext)).string();
        RunResult r = exportPlay(shellQuoted(play.string()) + " -o " + shellQuoted(video));
        ASSERT_EQ(r.status, 0) << r.out;
        json p = probe(video);
        SCOPED_TRACE(p.dump());
        json s = p["streams"][0];
        EXPECT_EQ(s["codec_name"], c.codec);
        EXPECT_EQ(s["pix_fmt"], c.pixelFormat);
        EXPECT_EQ(s["width"], 1024);
        EXPECT_EQ(s["height"], 768);
        int fps = c.ext == std::string("gif") ? 50 : 60;
        EXPECT_EQ(s["r_frame_rate"], std::to_string(fps) + "/1");
        EXPECT_EQ(s["nb_read_frames"], std::to_string(frames + fps));
        EXPECT_NEAR(std::stod(p["format"]["duration"].get<std::string>()), (frames + fps) / double(fps), 0.05);
    }
    std::string mp4 = readFile(out.path() / "breakout.mp4");
    EXPECT_LT(mp4.find("moov"), mp4.find("mdat")) << "the index comes first, so a browser plays while it loads";
    std::string gif = readFile(out.path() / "breakout.gif");
    EXPECT_NE(gif.find(std::string("NETSCAPE2.0\x03\x01\x00\x00", 16)), std::string::npos) << "loops for ever";

    // Video frame k shows play frame k + 1; the hold repeats the last one.
    sim.run(kLoadFirstPlay);
    std::vector<std::pair<int, int>> checks = {{0, 1}, {frames / 3, frames / 3 + 1}, {frames - 1, frames}, {frames + 20, frames}};
    for (auto [k, f] : checks) {
        SCOPED_TRACE(testing::Message() << "video frame " << k << ", play frame " << f);
        std::string shot = (out.path() / "shot.png").string();
        showFrame(sim, f);
        ASSERT_TRUE(sim.driver->shot(shot).ok());
        Rgb screen = readPng(shot);
        Rgb other;
        if (f > 4) {
            showFrame(sim, f - 3);
            ASSERT_TRUE(sim.driver->shot(shot).ok());
            other = readPng(shot);
        }
        for (const Case& c : cases) {
            std::string decoded = (out.path() / "decoded.png").string();
            ASSERT_TRUE(decodeFrame((out.path() / (std::string("breakout.") + c.ext)).string(), k, decoded));
            Rgb frame = readPng(decoded);
            double match = psnr(frame, screen, kTop, kBottom);
            EXPECT_GE(match, c.threshold) << c.ext;
            if (f > 4) {
                EXPECT_GT(match, psnr(frame, other, kTop, kBottom) + 1) << c.ext << ": the right frame fits best";
            }
        }
    }
}

TEST(ExportCli, WidthRateRangeLinesAndStill) {
    TempDir dir;
    writeFile(dir.path() / "skate.json", skatingPlay(40));
    std::string play = shellQuoted((dir.path() / "skate.json").string());

    RunResult r = exportPlay(play + " -o " + shellQuoted((dir.path() / "small.mp4").string()) +
                             " --width 640 --fps 24 --frames 5-20");
    ASSERT_EQ(r.status, 0) << r.out;
    json s = probe((dir.path() / "small.mp4").string())["streams"][0];
    EXPECT_EQ(s["width"], 640);
    EXPECT_EQ(s["height"], 480);
    EXPECT_EQ(s["r_frame_rate"], "24/1");
    EXPECT_EQ(s["nb_read_frames"], std::to_string(16 + 24));

    // 1000 wide: 750 high exactly; 1002: 751.5, rounded to an even 752.
    for (auto [width, height] : {std::pair{1000, 750}, std::pair{1002, 752}}) {
        std::string gif = (dir.path() / ("w" + std::to_string(width) + ".gif")).string();
        ASSERT_EQ(exportPlay(play + " -o " + shellQuoted(gif) + " --width " + std::to_string(width)).status, 0);
        json g = probe(gif)["streams"][0];
        EXPECT_EQ(g["width"], width);
        EXPECT_EQ(g["height"], height);
    }

    // A PNG is frame A alone; the player is 5 units further on each frame, and the lines go
    // with --no-lines.
    auto still = [&](const std::string& name, const std::string& options) {
        std::string png = (dir.path() / name).string();
        EXPECT_EQ(exportPlay(play + " -o " + shellQuoted(png) + " " + options).status, 0) << name;
        return readPng(png);
    };
    Rgb first = still("a.png", "--frames 1-1"), tenth = still("b.png", "--frames 10-12");
    Rgb bare = still("c.png", "--frames 10-12 --no-lines");
    ASSERT_EQ(first.width, 1024);
    ASSERT_EQ(first.height, 768);
    EXPECT_LT(psnr(first, tenth, 0, 768), 99);
    EXPECT_LT(psnr(tenth, bare, 0, 768), 99) << "the path line shows unless --no-lines";
    // Where the player stands on frame 10 (x = 345), frame 1 shows the ice.
    EXPECT_NE(std::vector<unsigned char>(tenth.at(345, 300), tenth.at(345, 300) + 3),
              std::vector<unsigned char>(first.at(345, 300), first.at(345, 300) + 3));
}

// By default one video frame per play frame at the app's 60 a second (a GIF's most, 50), and
// a second of the last frame.
TEST(ExportCli, DefaultRateIsTheAppsPace) {
    TempDir dir;
    writeFile(dir.path() / "skate.json", skatingPlay(40));
    std::string play = shellQuoted((dir.path() / "skate.json").string());
    for (auto [ext, rate, fps] : {std::tuple{"mp4", "60/1", 60}, std::tuple{"webm", "60/1", 60}, std::tuple{"gif", "50/1", 50}}) {
        SCOPED_TRACE(ext);
        std::string out = (dir.path() / (std::string("d.") + ext)).string();
        ASSERT_EQ(exportPlay(play + " -o " + shellQuoted(out)).status, 0);
        json s = probe(out)["streams"][0];
        EXPECT_EQ(s["r_frame_rate"], rate);
        EXPECT_EQ(s["nb_read_frames"], std::to_string(40 + fps));
    }
}

TEST(ExportCli, BadInputGetsAReasonAndLeavesNothing) {
    TempDir dir;
    writeFile(dir.path() / "skate.json", skatingPlay(40));
    writeFile(dir.path() / "one.json", skatingPlay(1));
    writeFile(dir.path() / "notes.json", R"({"title": "not a play"})");
    writeFile(dir.path() / "broken.json", R"({"players": [1, 2,)");
    writeFile(dir.path() / "file", "x");
    const std::vector<std::string> before = filesIn(dir.path());
    std::string d = dir.path().string() + "/";

    struct Case {
        std::string args;
        int status;
        std::string reason;
    };
    const Case cases[] = {
        {"", 2, "no play file"},
        {d + "skate.json", 2, "no output"},
        {d + "skate.json -o " + d + "x.mp4 --width 0", 2, "--width"},
        {d + "skate.json -o " + d + "x.mp4 --width 641", 2, "even"},
        {d + "skate.json -o " + d + "x.mp4 --fps 0", 2, "--fps"},
        {d + "skate.json -o " + d + "x.gif --fps 60", 2, "GIF"},
        {d + "skate.json -o " + d + "x.mp4 --frames 9-3", 2, "--frames"},
        {d + "skate.json -o " + d + "x.mp4 --frames 30-41", 2, "the play has 40 frames"},
        {d + "skate.json -o " + d + "x.mp4 --loud", 2, "unknown option --loud"},
        {d + "skate.json -o " + d + "x.avi", 1, "unknown extension"},
        {d + "notes.json -o " + d + "x.mp4", 1, "is not a play file"},
        {d + "broken.json -o " + d + "x.mp4", 1, "is not a play file"},
        {d + "missing.json -o " + d + "x.mp4", 1, "is not a play file"},
        {d + "one.json -o " + d + "x.mp4", 1, "one frame is nothing to play"},
        {d + "skate.json -o " + d + "x.mp4 --frames 7-7", 1, "one frame is nothing to play"},
        {d + "skate.json -o " + d + "no/such/folder/x.mp4", 1, "cannot write"},
        {d + "skate.json -o " + d + "file/x.gif", 1, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = exportPlay(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        if (c.status == 1) {
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
        }
        EXPECT_EQ(filesIn(dir.path()), before);
    }
    EXPECT_EQ(exportPlay("--help").status, 0);
}

// The help names every format of the table, the still one as one frame, and the most frames
// a second of each format that holds fewer than the app plays.
TEST(ExportCli, HelpNamesEveryFormat) {
    RunResult help = exportPlay("--help");
    ASSERT_EQ(help.status, 0);
    for (const exporting::FormatRow& row : exporting::kFormats)
        EXPECT_NE(help.out.find(std::string(" ") + row.extension + (row.moving ? "" : " (frame A alone)")), std::string::npos)
            << row.extension << " in:\n" << help.out;
    EXPECT_NE(help.out.find(" or .pdf (the play sheet: one landscape page)"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("(1 to 60; a GIF 1 to 50); default 60, as the app plays\n                 (a GIF 50)\n"),
              std::string::npos)
        << help.out;
    std::size_t widest = 0;
    for (std::size_t at = 0, end; (end = help.out.find('\n', at)) != std::string::npos; at = end + 1)
        widest = std::max(widest, end - at);
    EXPECT_LE(widest, 88u) << help.out;
}

// korvalo-export writes GIFs without FFmpeg and loads FFmpeg's encoders from the module
// beside it only for the other formats: a copy without the module still writes a GIF, and
// refuses an MP4 with the reason, leaving nothing.
TEST(ExportCli, GifNeedsNoCodecModule) {
    TempDir dir;
    writeFile(dir.path() / "skate.json", skatingPlay(10));
    fs::copy_file(exportTool(), dir.path() / "korvalo-export");
    fs::create_directory_symlink(KORVALO_BUILD_DIR "/assets", dir.path() / "assets");
    std::string run = shellQuoted((dir.path() / "korvalo-export").string()) + " " +
                      shellQuoted((dir.path() / "skate.json").string()) + " -o ";

    RunResult gif = runCommand(run + shellQuoted((dir.path() / "x.gif").string()));
    EXPECT_EQ(gif.status, 0) << gif.out;
    EXPECT_EQ(probe((dir.path() / "x.gif").string())["streams"][0]["nb_read_frames"], "60") << "10 frames, 50 held";
    RunResult mp4 = runCommand(run + shellQuoted((dir.path() / "x.mp4").string()));
    EXPECT_EQ(mp4.status, 1) << mp4.out;
    EXPECT_NE(mp4.out.find("cannot load the video encoders"), std::string::npos) << mp4.out;
    EXPECT_EQ(std::count(mp4.out.begin(), mp4.out.end(), '\n'), 1) << "one line: " << mp4.out;
    EXPECT_FALSE(fs::exists(dir.path() / "x.mp4"));
}

// A disk that fills up (the file-size limit stands in for it), a kill and a stop signal in
// the middle of an export: the old file under the name stays as it was, no part of the new
// one shows, and the stop and the full disk are reported.
TEST(ExportCli, FullDiskKillAndStopLeaveTheOldFile) {
    TempDir dir;
    writeFile(dir.path() / "skate.json", skatingPlay(400));
    writeFile(dir.path() / "out.webm", "old");
    std::string run = exportTool() + " " + shellQuoted((dir.path() / "skate.json").string()) + " -o " +
                      shellQuoted((dir.path() / "out.webm").string());
    const std::vector<std::string> before = filesIn(dir.path());

    RunResult full = runCommand("ulimit -f 64; exec " + run);  // 64 KiB at most
    EXPECT_EQ(full.status, 1) << full.out;
    EXPECT_NE(full.out.find("cannot write"), std::string::npos) << full.out;
    EXPECT_EQ(filesIn(dir.path()), before);
    EXPECT_EQ(readFile(dir.path() / "out.webm"), "old");

    for (int sig : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(sig);
        // The signal goes once the exporter catches SIGTERM (it may start slowly, e.g. under
        // a sanitizer), and a moment into the export.
        const std::string caught =
            "for i in $(seq 500); do m=$(awk '/^SigCgt/{print $2}' /proc/$pid/status 2>/dev/null); "
            "[ -n \"$m\" ] && [ $(( (0x$m >> 14) & 1 )) -eq 1 ] && break; sleep 0.02; done; ";
        RunResult r = runCommand("(" + run + " & pid=$!; " + caught + "sleep 0.3; kill -" + std::to_string(sig) +
                                 " $pid; wait $pid)");
        if (sig == SIGKILL) {
            EXPECT_EQ(r.status, 128 + SIGKILL) << r.out;
        }
        if (sig == SIGTERM) {
            EXPECT_EQ(r.status, 1) << r.out;
            EXPECT_NE(r.out.find("cancelled"), std::string::npos) << r.out;
        }
        EXPECT_EQ(filesIn(dir.path()), before);
        EXPECT_EQ(readFile(dir.path() / "out.webm"), "old");
    }
}

struct InAppExport : ::testing::Test {
    Sim sim{SimOptions{}, kQuietStart};
    // The dump of the widget of that name, or null.
    json widget(const std::string& name) {
        json widgets = sim.dump()["widgets"];
        for (const json& w : widgets)
            if (w["name"] == name) return w;
        return nullptr;
    }
    bool exportShowing() {
        gui::Widget* button = sim.ctx().kit->find("BUT_EXPORT");
        return button && button->isShowing();
    }
    std::string message() { return widget("WIN_ALERT").value("caption", ""); }
};

TEST_F(InAppExport, ButtonInRecordModeExportsWhileTheEditorWorks) {
    sim.enterEditor();
    EXPECT_FALSE(exportShowing()) << "place mode has nothing to export";
    sim.run(kRecordPlay);
    int frames = int(sim.ctx().play.frames.size());
    EXPECT_TRUE(exportShowing());

    sim.run("gui click BUT_EXPORT\nwait 100");
    EXPECT_EQ(widget("WIN_EXPORT")["buttons"], json::array({"MP4", "GIF", "WebM", "Play sheet (PDF)", "Cancel"}));
    sim.run("gui button WIN_EXPORT 2\nwait 200");
    ASSERT_TRUE(windows::exportRunning(sim.ctx().exports));
    EXPECT_TRUE(sim.ctx().kit->find("EXPORTBAR"));

    // Meanwhile the coach goes on: the play runs back to frame 1 and is played.
    sim.run("bar 5\nwait 250\nbar 7\nwait 500");
    EXPECT_GT(sim.state()["tick"].get<int>(), 2);
    sim.run("export gif");  // waits for the one running: a second is refused with a message
    EXPECT_FALSE(windows::exportRunning(sim.ctx().exports));
    EXPECT_FALSE(sim.ctx().kit->find("EXPORTBAR"));
    EXPECT_EQ(message(), "An export is running already; it ends with a message.");
    sim.run("gui button WIN_ALERT 1\nwait 400");
    EXPECT_EQ(message(), "Saved in Videos: Korvalo.gif");
    EXPECT_EQ(sim.dump()["videos"], json::array({"Korvalo.gif"}));
    EXPECT_EQ(probe((sim.videos.path() / "Korvalo.gif").string())["streams"][0]["nb_read_frames"],
              std::to_string(frames + 50));

    // A saved play's name names the file; a name taken gets a number.
    sim.run("gui button WIN_ALERT 1\nwait 400");
    sim.run(kSaveAsBreakout);
    sim.run("export mp4\nwait 100\ngui button WIN_ALERT 1\nwait 400\nexport mp4\nwait 100");
    EXPECT_EQ(message(), "Saved in Videos: Breakout 2.mp4");
    EXPECT_EQ(sim.dump()["videos"], json::array({"Korvalo.gif", "Breakout.mp4", "Breakout 2.mp4"}));
    EXPECT_EQ(filesIn(sim.videos.path()), (std::vector<std::string>{"Breakout 2.mp4", "Breakout.mp4", "Korvalo.gif"}));
}

// The video runs at the pace the app plays back: a frame every playbackdelay ms, at most one
// a display frame.
TEST_F(InAppExport, VideoFollowsThePlaybackDelay) {
    sim.enterEditor();
    sim.run(kRecordPlay);
    int frames = int(sim.ctx().play.frames.size());
    for (auto [delay, rate, fps] : {std::tuple{1, "60/1", 60}, std::tuple{20, "50/1", 50}, std::tuple{40, "25/1", 25}}) {
        SCOPED_TRACE(delay);
        sim.ctx().settings.playbackDelayMs = delay;
        sim.run("export mp4\nwait 100\ngui button WIN_ALERT 1\nwait 400");
        json s = probe((sim.videos.path() / "Korvalo.mp4").string())["streams"][0];
        EXPECT_EQ(s["r_frame_rate"], rate);
        EXPECT_EQ(s["nb_read_frames"], std::to_string(frames + fps));
        fs::remove(sim.videos.path() / "Korvalo.mp4");
    }
}

TEST_F(InAppExport, NothingToPlayAndAnUnwritableFolderSaySo) {
    sim.enterEditor();
    sim.run("tap 512 25\nwait 300\nexport mp4\nwait 100");
    EXPECT_EQ(message(), "There is nothing to play yet: record the play first.");
    sim.run("gui button WIN_ALERT 1\nwait 400");

    sim.run("drag 467 260 540 236 16\nwait 300");
    fs::remove_all(sim.videos.path());
    writeFile(sim.videos.path(), "a file where the folder should be");
    sim.run("export webm\nwait 100");
    EXPECT_EQ(message().rfind("The play could not be exported: cannot write ", 0), 0u) << message();
    EXPECT_EQ(sim.dump()["videos"], json::array());
    fs::remove(sim.videos.path());
    fs::create_directory(sim.videos.path());
}

// The app ending in the middle of an export: the export stops before the parts it reports
// to go, and leaves no file behind.
TEST(InAppExportAtTheEnd, AnExportRunningWhenTheAppEndsLeavesNothing) {
    auto files = kQuietStart;
    files.push_back({storage::playFileName("Skate", "0000", 1), skatingPlay(3000)});
    Sim sim{SimOptions{}, files};
    sim.enterEditor();
    sim.run(kLoadFirstPlay);
    ASSERT_EQ(sim.ctx().play.frames.size(), 3000u);
    ASSERT_TRUE(windows::startExport(sim.ctx().editor, sim.ctx().exports, exporting::Format::Mp4));
    ASSERT_TRUE(windows::exportRunning(sim.ctx().exports));
    sim.driver.reset();
    EXPECT_EQ(filesIn(sim.videos.path()), std::vector<std::string>{});
}

// The export in steps (where there are no threads, a browser tab) writes what the export on two
// threads writes; a writer dropped before its last step leaves nothing behind.
TEST(ExportInSteps, WritesWhatTheThreadedExportWrites) {
    TempDir dir;
    std::optional<exporting::Clip> clip = exporting::clipFromPlayFile(skatingPlay(45));
    ASSERT_TRUE(clip);
    platform::FfmpegVideoTools tools(KORVALO_BUILD_DIR "/assets");
    for (exporting::Format format : {exporting::Format::Gif, exporting::Format::Png}) {
        exporting::ExportRequest request;
        request.video = exporting::scaledTo(format, 320, 30);
        request.first = 3;
        request.path = (dir.path() / ("threads" + std::string(exporting::extensionOf(format)))).string();
        ASSERT_TRUE(exporting::exportClip(*clip, request, tools, KORVALO_BUILD_DIR "/assets").ok());

        request.path = (dir.path() / ("steps" + std::string(exporting::extensionOf(format)))).string();
        exporting::ClipWriter writer(*clip, request, tools, KORVALO_BUILD_DIR "/assets");
        ASSERT_TRUE(writer.open().ok());
        int steps = 0;
        while (!writer.finished()) {
            ASSERT_TRUE(writer.step().ok());
            ++steps;
        }
        EXPECT_EQ(writer.framesDone(), writer.total());
        EXPECT_EQ(readFile(request.path), readFile(dir.path() / ("threads" + std::string(exporting::extensionOf(format)))))
            << exporting::extensionOf(format) << " after " << steps << " steps";
    }

    exporting::ExportRequest dropped;
    dropped.video = exporting::scaledTo(exporting::Format::Gif, 320, 30);
    dropped.path = (dir.path() / "dropped.gif").string();
    {
        exporting::ClipWriter writer(*clip, dropped, tools, KORVALO_BUILD_DIR "/assets");
        ASSERT_TRUE(writer.open().ok());
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(writer.step().ok());
    }
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"steps.gif", "steps.png", "threads.gif", "threads.png"}));

    exporting::ExportRequest outside = dropped;
    outside.last = 99;
    exporting::ClipWriter refused(*clip, outside, tools, KORVALO_BUILD_DIR "/assets");
    EXPECT_EQ(refused.open().error, "frames 1-99 are not in the play (it has 45 frames)");
}
