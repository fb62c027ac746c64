// Link previews on a real server on loopback: a play recorded by the app is uploaded, its
// PNG, GIF and MP4 are fetched and checked with ffprobe and against the app's own screen,
// made once per stored version, within the bound on renders; and the viewer page names them.
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <regex>

#include "platform/video/ffmpeg_video_tools.h"
#include "server_fixture.h"
#include "support/export_fixture.h"

namespace fs = std::filesystem;
using server_testing::ServerTest;
using testing_support::Sim;

namespace {

constexpr const char* kPublicUrl = "https://plays.example.org/";

platform::FfmpegVideoTools& videoTools() {
    static platform::FfmpegVideoTools tools(KORVALO_BUILD_DIR "/assets");
    return tools;
}

server::Site previewSite(server::PreviewOptions options) {
    server::Site site;
    site.assets = KORVALO_BUILD_DIR "/assets";
    site.publicUrl = kPublicUrl;
    site.videoTools = &videoTools();
    site.previewOptions = options;
    return site;
}

// The app records a play with a pass, a shot and path lines and saves it; the driver stays
// on it for the shots.
struct RecordedPlay {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    std::string bytes;
    int frames = 0;
    RecordedPlay() {
        sim.run(testing_support::kRecordPlay);
        // Play draws every line anew, in the order the export draws them.
        sim.run("bar 7\nwait 3000");
        sim.run(testing_support::kSaveAsBreakout);
        frames = int(sim.ctx().play.frames.size());
        bytes = sim.file(storage::playFileName("Breakout", "0000", 1));
    }
    // The app's screen at play frame f.
    testing_support::Rgb shot(int f, const fs::path& file) {
        testing_support::showFrame(sim, f);
        EXPECT_TRUE(sim.driver->shot(file.string()));
        return testing_support::readPng(file.string());
    }
};

// Recorded once: the driver takes seconds under the sanitizers.
RecordedPlay& recorded() {
    static RecordedPlay play;
    return play;
}

class PreviewServer : public ServerTest {
protected:
    // Generous waits: a render takes seconds under the sanitizers.
    explicit PreviewServer(server::PreviewOptions options = {2, std::chrono::seconds(120), 32})
        : ServerTest(previewSite(options)) {}

    // Uploads the play (again, with its edit token) and answers its share id.
    std::string share(const std::string& name, const std::string& bytes) {
        auto answer = upload(bytes, name, editTokens[name]);
        EXPECT_TRUE(answer && answer->status == 200);
        if (answer && answer->has_header("Edit-Token")) editTokens[name] = answer->get_header_value("Edit-Token");
        std::string link = answer ? answer->get_header_value("Share-Link") : "";
        EXPECT_TRUE(link.starts_with(kPublicUrl + std::string("p/"))) << link;
        return link.substr(link.rfind('/') + 1);
    }
    std::map<std::string, std::string> editTokens;  // by play file name
    // The log lines about previews, in order.
    std::vector<std::string> previewLines() {
        std::vector<std::string> lines;
        for (const std::string& line : logLines())
            if (line.starts_with("preview ")) lines.push_back(line);
        return lines;
    }
    int rendersOf(const std::string& what) {
        int n = 0;
        for (const std::string& line : previewLines()) n += line.starts_with("preview " + what + " rendered in");
        return n;
    }
    // The most renders that ran at once, from the log's start and end lines.
    int mostAtOnce() {
        int now = 0, most = 0;
        for (const std::string& line : previewLines()) {
            if (line.ends_with(" rendering")) most = std::max(most, ++now);
            else --now;
        }
        return most;
    }
    fs::path saved(const std::string& body, const std::string& name) {
        fs::path file = out.path() / name;
        std::ofstream(file, std::ios::binary) << body;
        return file;
    }
    std::vector<std::string> previewFiles() { return server_testing::filesIn(previews.path()); }

    testing_support::TempDir out;
};

// Asks until the preview is there, at most a few minutes.
httplib::Result fetchWhenMade(httplib::Client client, const std::string& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    for (;;) {
        httplib::Result result = client.Get(path);
        if (!result || result->status != 503 || std::chrono::steady_clock::now() > deadline) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

// The still is the app's last frame with its path lines; the GIF and the MP4 are the whole
// play at the export's rate; each is made once, and a re-upload makes new ones.
TEST_P(PreviewServer, PictureAndVideosShowThePlayAndAreMadeOncePerVersion) {
    RecordedPlay& play = recorded();
    ASSERT_GT(play.frames, 60);
    const std::string name = storage::playFileName("Breakout", "0000", 1);
    const std::string id = share(name, play.bytes);

    auto png = client().Get("/p/" + id + ".png");
    ASSERT_TRUE(png);
    ASSERT_EQ(png->status, 200) << png->body;
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    testing_support::Rgb picture = testing_support::readPng(saved(png->body, "preview.png").string());
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);
    // The same renderer draws both from the same play, so the rink below the app's header and
    // above its bar differs only where the two pucks are turned otherwise: 41.5 dB measured.
    // Three frames before the end the skaters stand elsewhere: 33.3 dB.
    const int top = 50, bottom = 698;
    double last = testing_support::psnr(picture, play.shot(play.frames, out.path() / "last.png"), top, bottom);
    double earlier = testing_support::psnr(picture, play.shot(play.frames - 3, out.path() / "earlier.png"), top, bottom);
    EXPECT_GE(last, 39);
    EXPECT_LT(earlier, last - 5);

    struct Case {
        const char* kind;
        const char* contentType;
        const char* codec;
        int width, height;
    };
    const Case videos[] = {{"gif", "image/gif", "gif", 512, 384}, {"mp4", "video/mp4", "h264", 1024, 768}};
    for (const Case& c : videos) {
        SCOPED_TRACE(c.kind);
        auto video = client().Get("/p/" + id + "." + c.kind);
        ASSERT_TRUE(video);
        ASSERT_EQ(video->status, 200) << video->body;
        EXPECT_EQ(video->get_header_value("Content-Type"), c.contentType);
        nlohmann::json probed = testing_support::probe(saved(video->body, std::string("preview.") + c.kind).string());
        SCOPED_TRACE(probed.dump());
        nlohmann::json stream = probed["streams"][0];
        EXPECT_EQ(stream["codec_name"], c.codec);
        EXPECT_EQ(stream["width"], c.width);
        EXPECT_EQ(stream["height"], c.height);
        EXPECT_EQ(stream["nb_read_frames"], std::to_string(play.frames + 30)) << "every frame, then a second held";
    }

    // Asked again: the files on disk, not drawn again.
    const std::vector<std::string> files = previewFiles();
    ASSERT_EQ(files.size(), 3u);
    const fs::file_time_type madeAt = fs::last_write_time(previews.path() / files[0]);
    for (const char* kind : {"png", "gif", "mp4"}) {
        auto again = client().Get("/p/" + id + "." + kind);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 200);
        EXPECT_EQ(rendersOf(id + "." + kind), 1) << kind;
        if (kind == std::string("png")) {
            EXPECT_EQ(again->body, png->body);
        }
    }
    EXPECT_EQ(fs::last_write_time(previews.path() / files[0]), madeAt);

    // A re-upload with other bytes: a new picture, and the old one gone.
    nlohmann::json changed = nlohmann::json::parse(play.bytes);
    changed["players"][1] = changed["players"][1].get<double>() + 200;  // frame 1's first skater moves
    share(name, changed.dump());
    auto fresh = client().Get("/p/" + id + ".png");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 200);
    EXPECT_EQ(rendersOf(id + ".png"), 2);
    EXPECT_NE(fresh->body, png->body);
    EXPECT_EQ(previewFiles().size(), 3u) << "the new picture replaces the old one";
}

// Requests beyond the bound wait for a thread; two asking for one preview share its render.
TEST_P(PreviewServer, AtMostTwoRenderAtOnceAndEveryRequestGetsItsPreview) {
    const std::string& bytes = recorded().bytes;
    std::vector<std::string> ids;
    for (int playbook = 1; playbook <= 3; ++playbook)
        ids.push_back(share(storage::playFileName("Breakout", "0000", playbook), bytes));
    const std::vector<std::string> paths = {"/p/" + ids[0] + ".mp4", "/p/" + ids[0] + ".mp4", "/p/" + ids[1] + ".mp4",
                                            "/p/" + ids[2] + ".gif", "/p/" + ids[1] + ".png"};
    std::vector<std::future<int>> answers;
    for (const std::string& path : paths)
        answers.push_back(std::async(std::launch::async, [this, path] {
            auto result = client().Get(path);
            return result ? result->status : -1;
        }));
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i].get(), 200) << paths[i];
    EXPECT_EQ(rendersOf(ids[0] + ".mp4"), 1) << "one render for both requests";
    EXPECT_EQ(mostAtOnce(), 2);
}

struct BusyPreviewServer : PreviewServer {
    // One render at a time, one waiting, and no request waits.
    BusyPreviewServer() : PreviewServer({1, std::chrono::milliseconds(0), 1}) {}
};

TEST_P(BusyPreviewServer, APreviewBeingMadeGets503WithRetryAfterUntilItIsThere) {
    const std::string id = share(storage::playFileName("Breakout", "0000", 1), recorded().bytes);
    for (const char* kind : {"mp4", "gif", "png"}) {
        auto busy = client().Get("/p/" + id + "." + kind);
        ASSERT_TRUE(busy);
        EXPECT_EQ(busy->status, 503) << kind;
        EXPECT_EQ(busy->get_header_value("Retry-After"), "5") << kind;
    }
    for (const char* kind : {"mp4", "gif", "png"}) {
        auto made = fetchWhenMade(client(), "/p/" + id + "." + kind);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->status, 200) << kind;
    }
    EXPECT_EQ(mostAtOnce(), 1);
}

struct OneWaiterPreviewServer : PreviewServer {
    OneWaiterPreviewServer() : PreviewServer({1, std::chrono::seconds(120), 32, 1}) {}
};

// Requests do not pile up waiting: past the bound they are turned away at once, however long
// the others may wait.
TEST_P(OneWaiterPreviewServer, ARequestPastTheWaitersBoundGets503AtOnce) {
    const std::string id = share(storage::playFileName("Breakout", "0000", 1), recorded().bytes);
    auto waiting = std::async(std::launch::async, [&] { return client().Get("/p/" + id + ".mp4"); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (previewLines().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto turnedAway = client().Get("/p/" + id + ".gif");
    ASSERT_TRUE(turnedAway);
    EXPECT_EQ(turnedAway->status, 503);
    EXPECT_EQ(turnedAway->get_header_value("Retry-After"), "5");
    auto waited = waiting.get();
    ASSERT_TRUE(waited);
    EXPECT_EQ(waited->status, 200);
    auto later = client().Get("/p/" + id + ".gif");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->status, 200) << "the bound is free again";
}

// Addresses that name no preview, checked before anything is read or drawn.
TEST_P(PreviewServer, UnknownIdsOtherKindsAndVideosOfOneFrameAre404) {
    nlohmann::json still = nlohmann::json::parse(recorded().bytes);
    still["players"] = std::vector<nlohmann::json>(still["players"].begin(), still["players"].begin() + 210);
    const std::string id = share(storage::playFileName("Faceoff", "0000", 2), still.dump());
    const std::string unknown(server::kShareIdLength, 'A');
    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"/p/" + unknown + ".png", 404},   {"/p/" + unknown + ".mp4", 404}, {"/p/short.gif", 404},
        {"/p/" + id + ".webm", 404},       {"/p/" + id + ".png.png", 404},  {"/p/" + id + ".mp4", 404},
        {"/p/" + id + ".gif", 404},        {"/p/" + id + ".png", 200},
    };
    for (const Case& c : cases) {
        auto result = client().Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
    }
    for (const std::string& line : previewLines()) EXPECT_TRUE(line.starts_with("preview " + id + ".png")) << line;
}

// The viewer names its previews for chats with absolute addresses on the configured site,
// and a hostile name or description stays text in them.
TEST_P(PreviewServer, TheViewerCarriesTheLinkPreviewTagsEscaped) {
    nlohmann::json play = nlohmann::json::parse(recorded().bytes);
    play["description"] = "\"><script>alert(1)</script> & <img src=x onerror=alert(2)>";
    const std::string id = share(storage::playFileName("Rush", "0000", 4), play.dump());
    auto page = client().Get("/p/" + id);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    const std::string address = kPublicUrl + std::string("p/") + id;
    const std::string escaped = "&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt; &amp; &lt;img src=x onerror=alert(2)&gt;";
    const std::pair<const char*, std::string> tags[] = {
        {"property=\"og:title\"", "Rush"},
        {"property=\"og:description\"", escaped},
        {"property=\"og:url\"", address},
        {"property=\"og:image\"", address + ".png"},
        {"property=\"og:video\"", address + ".mp4"},
        {"property=\"og:video:type\"", "video/mp4"},
        {"name=\"twitter:card\"", "summary_large_image"},
        {"name=\"twitter:image\"", address + ".png"},
    };
    for (const auto& [key, value] : tags)
        EXPECT_NE(page->body.find("<meta " + std::string(key) + " content=\"" + value + "\">"), std::string::npos)
            << key << " in:\n" << page->body;
    EXPECT_EQ(page->body.find("<script>alert"), std::string::npos);
    EXPECT_EQ(page->body.find("<img src=x"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, PreviewServer, server_testing::everyStore(), server_testing::storeName);
INSTANTIATE_TEST_SUITE_P(, BusyPreviewServer, server_testing::everyStore(), server_testing::storeName);
INSTANTIATE_TEST_SUITE_P(, OneWaiterPreviewServer, server_testing::everyStore(), server_testing::storeName);
