// korvalo-server: the play-sharing server.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "platform/video/ffmpeg_video_tools.h"
#include "server/play_server.h"

namespace {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string dir;
    std::string shares;  // empty: beside dir
    std::string assets;
    std::string previews;   // empty: beside dir
    std::string publicUrl;  // empty: the Host a client used
    server::PreviewOptions preview;
};

const char* kUsage =
    "usage: korvalo-server [--host HOST] [--port PORT] [--dir DIR]\n"
    "  --host HOST  address to listen on (default 127.0.0.1)\n"
    "  --port PORT  port to listen on; 0 picks a free one (default 8080)\n"
    "  --dir DIR    where the plays are stored, created when missing\n"
    "               (default $XDG_DATA_HOME/korvalo-server or ~/.local/share/korvalo-server)\n"
    "  --shares DIR where the share links are kept (default DIR.shares beside --dir)\n"
    "  --assets DIR the app's image assets for the pages (default: assets beside this program)\n"
    "  --previews DIR   where the link previews are kept (default DIR.previews beside --dir)\n"
    "  --public-url URL the server's address as others reach it, for share links and link\n"
    "                   previews, e.g. https://plays.example.org/ (default: the Host a client\n"
    "                   used, over http)\n"
    "  --renders N      previews made at once, 1 to 16 (default 2)\n"
    "  --preview-wait MS how long a request waits for a preview being made before it gets\n"
    "                   503 with Retry-After, 0 to 60000 (default 3000)\n";

std::string defaultDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/korvalo-server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/korvalo-server";
    return "korvalo-server";
}

// build/assets beside build/korvalo-server.
std::string defaultAssets() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "assets").string();
}

std::optional<int> parseNumber(const std::string& text, int least, int most) {
    int number = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most) return std::nullopt;
    return number;
}

// An http or https address of a plain host with an optional port and path, ending in "/";
// nothing for any other text (it goes into links and pages as it is).
std::optional<std::string> parsePublicUrl(std::string text) {
    const std::size_t scheme = text.starts_with("https://") ? 8 : text.starts_with("http://") ? 7 : 0;
    const bool plain = scheme && text.size() > scheme && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::string_view(".-:/[]_~").find(c) != std::string_view::npos;
    });
    if (!plain || text[scheme] == '/') return std::nullopt;
    if (!text.ends_with('/')) text += '/';
    return text;
}

// The options, or nothing after printing why they are wrong.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    options.dir = defaultDir();
    options.assets = defaultAssets();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "korvalo-server: " << flag << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--host") {
            options.host = value;
        } else if (flag == "--dir") {
            options.dir = value;
        } else if (flag == "--shares") {
            options.shares = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--previews") {
            options.previews = value;
        } else if (flag == "--public-url" && parsePublicUrl(value)) {
            options.publicUrl = *parsePublicUrl(value);
        } else if (flag == "--renders" && parseNumber(value, 1, 16)) {
            options.preview.renders = *parseNumber(value, 1, 16);
        } else if (flag == "--preview-wait" && parseNumber(value, 0, 60000)) {
            options.preview.wait = std::chrono::milliseconds(*parseNumber(value, 0, 60000));
        } else if (flag == "--port" && parseNumber(value, 0, 65535)) {
            options.port = *parseNumber(value, 0, 65535);
        } else {
            std::cerr << "korvalo-server: bad option " << flag << " " << value << "\n" << kUsage;
            return std::nullopt;
        }
    }
    return options;
}

std::string urlOf(const std::string& host, int port) {
    const bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

// SIGTERM and SIGINT are left to one thread of their own, which stops the server: it stops
// accepting and finishes the requests under way, and the program exits 0. Blocked before
// any other thread starts, so that every thread inherits the mask.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void stopOnSignal(sigset_t signals, server::PlayServer& server) {
    std::thread([signals, &server] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.stop();
    }).detach();
}

bool wantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsage;
        return 0;
    }
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) return 2;

    std::error_code ec;
    std::filesystem::create_directories(options->dir, ec);
    if (!std::filesystem::is_directory(options->dir)) {
        std::cerr << "korvalo-server: cannot create " << options->dir << ": " << ec.message() << "\n";
        return 1;
    }

    const sigset_t stopSignals = blockStopSignals();
    platform::FfmpegVideoTools videoTools(options->assets);
    server::PlayServer server(options->dir, server::writeToStderr,
                              {options->shares, options->assets, options->previews, options->publicUrl, &videoTools,
                               options->preview});
    int port = server.bind(options->host, options->port);
    if (port < 0) {
        std::cerr << "korvalo-server: cannot listen on " << options->host << ":" << options->port << "\n";
        return 1;
    }
    stopOnSignal(stopSignals, server);
    std::cout << "listening on " << urlOf(options->host, port) << std::endl;
    return server.run() ? 0 : 1;
}
