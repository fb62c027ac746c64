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
        EXPECT_TRUE(sim.driver->shot(file.string()).ok());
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
    // Generous waits: a render takes seconds under the sanitizers. Every request comes from
    // one address here, so the bound per client is wide.
    explicit PreviewServer(server::PreviewOptions options = {2, std::chrono::seconds(120), 32, 64, 64})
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
    // The previews made, without the claims of renders under way.
    std::vector<std::string> previewFiles() {
        std::vector<std::string> files = server_testing::filesIn(previews.path());
        std::erase_if(files, [](const std::string& name) { return name.ends_with(".claim"); });
        return files;
    }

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

// The rows of a picture from top on, as many as height.
testing_support::Rgb rowsOf(const testing_support::Rgb& picture, int top, int height) {
    testing_support::Rgb cut{picture.width, height, {}};
    cut.pixels.assign(picture.pixels.begin() + std::ptrdiff_t(top) * picture.width * 3,
                      picture.pixels.begin() + std::ptrdiff_t(top + height) * picture.width * 3);
    return cut;
}

// The still is the app's last frame with its path lines; the GIF and the MP4 are the whole
// play at the viewer's speed; all are cut to the rink; each is made once, and a re-upload
// makes new ones. A video answers a Range as a browser asks for one, and its ETag.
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
    EXPECT_EQ(picture.height, server::kRinkCropHeight);
    // The same renderer draws both from the same play, so the rink differs only where the two
    // pucks are turned otherwise: 41.5 dB measured. Three frames before the end the skaters
    // stand elsewhere: 33.3 dB.
    auto rinkOf = [&](int f, const char* file) {
        return rowsOf(play.shot(f, out.path() / file), server::kRinkCropTop, server::kRinkCropHeight);
    };
    double last = testing_support::psnr(picture, rinkOf(play.frames, "last.png"), 0, picture.height);
    double earlier = testing_support::psnr(picture, rinkOf(play.frames - 3, "earlier.png"), 0, picture.height);
    EXPECT_GE(last, 39);
    EXPECT_LT(earlier, last - 5);

    struct Case {
        const char* kind;
        const char* contentType;
        const char* codec;
        int width, height, fps;
    };
    const Case videos[] = {{"gif", "image/gif", "gif", 512, 268, 50}, {"mp4", "video/mp4", "h264", 1024, 536, 60}};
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
        EXPECT_EQ(stream["nb_read_frames"], std::to_string(play.frames + c.fps)) << "every frame, then a second held";

        const std::string etag = video->get_header_value("ETag");
        EXPECT_EQ(video->get_header_value("Cache-Control"), "no-cache");
        EXPECT_EQ(video->get_header_value("Accept-Ranges"), "bytes");
        auto part = client().Get("/p/" + id + "." + c.kind, {{"Range", "bytes=0-"}});
        ASSERT_TRUE(part);
        EXPECT_EQ(part->status, 206);
        const std::string size = std::to_string(video->body.size());
        EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 0-" + std::to_string(video->body.size() - 1) + "/" + size);
        auto tail = client().Get("/p/" + id + "." + c.kind, {{"Range", "bytes=1000-1099"}, {"If-Range", etag}});
        ASSERT_TRUE(tail);
        EXPECT_EQ(tail->status, 206);
        EXPECT_EQ(tail->body, video->body.substr(1000, 100));
        auto unchanged = client().Get("/p/" + id + "." + c.kind, {{"If-None-Match", etag}});
        ASSERT_TRUE(unchanged);
        EXPECT_EQ(unchanged->status, 304);
    }

    // Asked again: the files on disk, not drawn again.
    ASSERT_EQ(previewFiles().size(), 3u);
    for (const char* kind : {"png", "gif", "mp4"}) {
        auto again = client().Get("/p/" + id + "." + kind);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 200);
        EXPECT_EQ(rendersOf(id + "." + kind), 1) << kind;
        if (kind == std::string("png")) {
            EXPECT_EQ(again->body, png->body);
        }
    }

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
    for (const char* kind : {"png", "mp4", "gif"}) {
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
    // The upload's still is made first, and then the video that request waits for.
    auto videoRendering = [&] {
        const std::vector<std::string> lines = previewLines();
        return std::find(lines.begin(), lines.end(), "preview " + id + ".mp4 rendering") != lines.end();
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!videoRendering() && std::chrono::steady_clock::now() < deadline)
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
    // Its page names the picture and no video, and offers none to download.
    auto page = client().Get("/p/" + id);
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("property=\"og:image\""), std::string::npos);
    EXPECT_EQ(page->body.find("og:video"), std::string::npos);
    EXPECT_EQ(page->body.find(".mp4"), std::string::npos);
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

// The viewer offers each moving preview for download under the play's name, and no link to a
// format the server does not make or that does not move.
TEST_P(PreviewServer, TheViewerOffersTheMovingPreviewsForDownload) {
    const std::string id = share(storage::playFileName("Rush", "0000", 4), recorded().bytes);
    auto page = client().Get("/p/" + id);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    const std::string links[] = {
        "p/" + id + ".mp4\" download=\"Rush.mp4\" title=\"Download the video (MP4)\">MP4</a>",
        "p/" + id + ".gif\" download=\"Rush.gif\" title=\"Download the animation (GIF)\">GIF</a>",
    };
    for (const std::string& link : links) EXPECT_NE(page->body.find(link), std::string::npos) << link << " in:\n" << page->body;
    EXPECT_LT(page->body.find("id=\"download-mp4\""), page->body.find("id=\"download-gif\""));
    EXPECT_EQ(page->body.find("id=\"download-webm\""), std::string::npos);
    EXPECT_EQ(page->body.find("id=\"download-png\""), std::string::npos);
}

// Waits until the previews folder holds a file of each extension, or the deadline passes;
// how long it took.
std::chrono::milliseconds untilMade(const fs::path& dir, std::vector<std::string> extensions, std::chrono::seconds most) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < most) {
        std::erase_if(extensions, [&](const std::string& extension) {
            for (const std::string& name : server_testing::filesIn(dir))
                if (name.ends_with(extension)) return true;
            return false;
        });
        if (extensions.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// A chat fetches a link's preview the moment it is pasted: the previews are made right after
// the upload, with no request for them.
TEST_P(PreviewServer, AnUploadsPreviewsAreMadeWithoutARequestForThem) {
    const std::string id = share(storage::playFileName("Breakout", "0000", 1), recorded().bytes);
    const auto took = untilMade(previews.path(), {".png", ".mp4", ".gif"}, std::chrono::seconds(60));
    EXPECT_LT(took, std::chrono::seconds(60)) << "the previews were not made";
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("GET /p/"), std::string::npos) << line;
    std::cout << "the previews of a " << recorded().frames << "-frame play were there " << took.count()
              << " ms after its upload\n";
    auto png = client().Get("/p/" + id + ".png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    EXPECT_EQ(rendersOf(id + ".png"), 1);
}

// A play of 18,000 frames in the app's JSON with one skater going round: 7.6 MB, under the
// upload limit.
std::string longPlay(int frames) {
    std::string players;
    players.reserve(std::size_t(frames) * 430);
    for (int f = 0; f < frames; ++f) {
        const int x = 100 + (f * 3) % 800, y = 200 + (f / 267 % 2) * 200;
        players += (f ? ",0," : "0,") + std::to_string(x) + "," + std::to_string(y) + ",0,true";
        for (int slot = 6; slot <= 210; ++slot) players += ",0";
    }
    return R"({"name":"Long","description":"","players":[)" + players + "]}";
}

using LongPreviewServer = PreviewServer;

// A long play's videos cover its first minute, and its page says so.
TEST_P(LongPreviewServer, A18000FramePlaysVideosCoverItsFirstMinute) {
#if defined(KORVALO_SANITIZED)
    // Minutes of sanitized drawing on the paths that the shorter plays' previews take: the
    // optimized build runs it.
    GTEST_SKIP() << "a render of 7,300 frames, left to the optimized build";
#endif
    const std::string bytes = longPlay(18000);
    const std::string id = share(storage::playFileName("Long", "0000", 1), bytes);
    // Made after the upload; a render this long outlasts a request.
    untilMade(previews.path(), {".mp4", ".gif"}, std::chrono::minutes(20));
    for (const char* kind : {"mp4", "gif"}) {
        SCOPED_TRACE(kind);
        auto video = fetchWhenMade(client(), "/p/" + id + "." + kind);
        ASSERT_TRUE(video);
        ASSERT_EQ(video->status, 200) << video->body;
        nlohmann::json probed = testing_support::probe(saved(video->body, std::string("long.") + kind).string());
        const int fps = kind == std::string("mp4") ? 60 : 50;
        EXPECT_EQ(probed["streams"][0]["nb_read_frames"], std::to_string(server::kPreviewFrames + fps)) << probed.dump();
        EXPECT_EQ(server::kPreviewFrames, 60 * 60) << "the first minute at the viewer's speed";
    }
    auto page = client().Get("/p/" + id);
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("show the play's first minute"), std::string::npos);
    for (const std::string& line : previewLines())
        if (line.find(" rendered in ") != std::string::npos) std::cout << line << "\n";
}

struct BoundedPreviewServer : PreviewServer {
    static constexpr std::uintmax_t kBound = 400 * 1024;
    static server::PreviewOptions bounded() {
        server::PreviewOptions options{2, std::chrono::seconds(120), 32, 64, 64};
        options.maxBytes = kBound;
        return options;
    }
    BoundedPreviewServer() : PreviewServer(bounded()) {}
    std::uintmax_t folderBytes() {
        std::uintmax_t total = 0;
        for (const auto& entry : fs::directory_iterator(previews.path())) total += entry.file_size();
        return total;
    }
};

// Play after play, the folder stays under its bound: the previews served least recently go,
// and one just served stays.
TEST_P(BoundedPreviewServer, TheFolderStaysUnderItsBoundAndKeepsWhatWasServedLast) {
    nlohmann::json play = nlohmann::json::parse(recorded().bytes);
    std::vector<std::string> ids;
    std::uintmax_t most = 0;
    for (int i = 0; i < 6; ++i) {
        play["description"] = "version " + std::to_string(i);  // other bytes: other previews
        ids.push_back(share(storage::playFileName("Bounded " + std::to_string(i), "0000", 1), play.dump()));
        for (const char* kind : {"png", "mp4", "gif"}) {
            auto made = fetchWhenMade(client(), "/p/" + ids.back() + "." + kind);
            ASSERT_TRUE(made);
            ASSERT_EQ(made->status, 200) << kind;
            most = std::max<std::uintmax_t>(most, made->body.size());
        }
        // The first play's still is asked for again and again, as a popular link's would be.
        ASSERT_EQ(client().Get("/p/" + ids.front() + ".png")->status, 200);
        EXPECT_LE(folderBytes(), kBound) << "after play " << i;
    }
    ASSERT_LT(most * 3, kBound) << "the bound holds a play's previews";
    const std::vector<std::string> files = previewFiles();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.starts_with(ids.front()) && f.ends_with(".png"); }))
        << "the still served last stays";
    EXPECT_FALSE(std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.starts_with(ids[1]); }))
        << "the previews served least recently go";
}

// A request from another loopback address (Linux answers all of 127/8): its status line, or
// empty when none came within the seconds.
std::string statusLineFrom(const char* source, int port, const std::string& request, int seconds) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string bytes;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        for (std::string_view rest = request; !rest.empty();) {
            const ssize_t n = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            rest.remove_prefix(std::size_t(n));
        }
        char buffer[4096];
        for (ssize_t n; bytes.find("\r\n") == std::string::npos && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return bytes.substr(0, bytes.find("\r\n"));
}

std::string getOf(const std::string& path) { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"; }

struct PerClientPreviewServer : PreviewServer {
    // One render at a time, two queued for each client address; requests wait 5 s at most.
    PerClientPreviewServer() : PreviewServer({1, std::chrono::seconds(5), 32, 64, 2}) {}
};

// One address cannot queue renders without end: past a few its requests are turned away at
// once, while another address's are still queued.
TEST_P(PerClientPreviewServer, OneAddressQueuesAFewRendersAndAnotherStillQueuesItsOwn) {
    // Another address's long play keeps the one render thread busy for many seconds.
    const std::string body = server_testing::uploadBody(longPlay(18000), storage::playFileName("Long", "0000", 1));
    const std::string upload = "POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ASSERT_EQ(statusLineFrom("127.0.0.2", port, upload, 60), "HTTP/1.1 200 OK");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    auto longVideoRendering = [&] {
        for (const std::string& line : previewLines())
            if (line.ends_with(".mp4 rendering")) return true;
        return false;
    };
    while (!longVideoRendering() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(longVideoRendering());

    // This address's upload queues its still and its MP4; its GIF is one too many.
    const std::string id = share(storage::playFileName("Breakout", "0000", 2), recorded().bytes);
    const auto asked = std::chrono::steady_clock::now();
    auto turnedAway = client().Get("/p/" + id + ".gif");
    ASSERT_TRUE(turnedAway);
    EXPECT_EQ(turnedAway->status, 503);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2)) << "turned away at once, not after waiting";

    // The other address may queue it; then this one's request waits for that render.
    auto other = std::async(std::launch::async, [&] { return statusLineFrom("127.0.0.2", port, getOf("/p/" + id + ".gif"), 10); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(statusLineFrom("127.0.0.1", port, getOf("/p/" + id + ".gif"), 2), "") << "waits for the render queued by the other";
    EXPECT_EQ(other.get(), "HTTP/1.1 503 Service Unavailable") << "queued, and still behind the long render after 5 s";
}

struct OneRenderPreviewServer : PreviewServer {
    OneRenderPreviewServer() : PreviewServer({1, std::chrono::seconds(120), 32, 64, 64}) {}
    // Where the first log line that starts with the text is, or the number of lines.
    std::size_t lineOf(const std::string& text) {
        const std::vector<std::string> lines = previewLines();
        return std::size_t(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(text); }) -
                           lines.begin());
    }
};

// A long play uploaded first does not hold up a short one's videos: the stills go first, then
// the videos of the smallest plays.
TEST_P(OneRenderPreviewServer, TheSmallestPlaysVideosAreMadeFirst) {
    const std::string first = share(storage::playFileName("Breakout", "0000", 1), recorded().bytes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (lineOf("preview " + first + ".mp4 rendering") == previewLines().size() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // While the first play's video is made, a long play and then a short one come.
    const std::string big = share(storage::playFileName("Long", "0000", 1), longPlay(2000));
    nlohmann::json cut = nlohmann::json::parse(recorded().bytes);
    cut["players"] = std::vector<nlohmann::json>(cut["players"].begin(), cut["players"].begin() + 40 * 210);
    const std::string small = share(storage::playFileName("Short", "0000", 1), cut.dump());
    auto made = fetchWhenMade(client(), "/p/" + small + ".gif");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 200);
    EXPECT_LT(lineOf("preview " + big + ".png rendering"), lineOf("preview " + small + ".mp4 rendering")) << "stills first";
    EXPECT_LT(lineOf("preview " + small + ".png rendering"), lineOf("preview " + small + ".mp4 rendering"));
    EXPECT_LT(lineOf("preview " + small + ".gif rendered"), lineOf("preview " + big + ".mp4 rendering"))
        << "the short play's videos before the long one's";
}

INSTANTIATE_TEST_SUITE_P(, PreviewServer, server_testing::everyStore(), server_testing::storeName);
INSTANTIATE_TEST_SUITE_P(, BusyPreviewServer, server_testing::everyStore(), server_testing::storeName);
INSTANTIATE_TEST_SUITE_P(, OneWaiterPreviewServer, server_testing::everyStore(), server_testing::storeName);
INSTANTIATE_TEST_SUITE_P(, BoundedPreviewServer, server_testing::everyStore(), server_testing::storeName);
// The store plays no part in how long a preview is.
INSTANTIATE_TEST_SUITE_P(, LongPreviewServer, ::testing::Values(server_testing::StoreKind::Directory),
                         server_testing::storeName);
INSTANTIATE_TEST_SUITE_P(, PerClientPreviewServer, ::testing::Values(server_testing::StoreKind::Directory),
                         server_testing::storeName);
INSTANTIATE_TEST_SUITE_P(, OneRenderPreviewServer, ::testing::Values(server_testing::StoreKind::Directory),
                         server_testing::storeName);
