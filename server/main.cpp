// korvalo-server: the play-sharing server.
#include <arpa/inet.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/export/play_sheet.h"
#include "platform/video/ffmpeg_video_tools.h"
#include "server/database_url.h"
#include "server/directory_store.h"
#include "server/import_dir.h"
#include "server/play_server.h"
#include "server/postgres_store.h"

namespace {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string dir;
    bool dirGiven = false;
    std::string db;         // empty: the plays are kept in dir
    std::string importDir;  // copy this directory store into db and exit
    std::string shares;  // empty: beside dir
    std::string assets;
    std::string app;        // the app for browsers at /app/
    std::string previews;   // empty: beside dir
    std::string publicUrl;  // empty: the Host a client used, when it is an allowed one
    std::vector<std::string> allowedHosts;
    std::size_t uploadsPerMinute = 60;
    server::HttpLimits limits;
    server::PreviewOptions preview;
};

const char* kUsage =
    "usage: korvalo-server [--host HOST] [--port PORT] [--dir DIR | --db URL]\n"
    "       korvalo-server --import-dir DIR --db URL\n"
    "  --host HOST  address to listen on (default 127.0.0.1)\n"
    "  --port PORT  port to listen on; 0 picks a free one (default 8080)\n"
    "  --dir DIR    where the plays are stored, created when missing\n"
    "               (default $XDG_DATA_HOME/korvalo-server or ~/.local/share/korvalo-server);\n"
    "               this server owns it: run one server on it, and change it only while\n"
    "               that server is stopped\n"
    "  --shares DIR where the share links are kept (default DIR.shares beside --dir)\n"
    "  --db URL     keep the plays in a PostgreSQL database instead, e.g.\n"
    "               postgresql://USER:PASSWORD@HOST:5432/korvalo; any number of servers may\n"
    "               share it. The tables are made on the first start. Give the password in\n"
    "               PGPASSWORD or ~/.pgpass rather than in URL, which others may see\n"
    "  --import-dir DIR copy the plays and share links of the directory store DIR (with\n"
    "               --shares) into the database of --db, say how many were copied, and exit\n"
    "  --assets DIR the app's image assets for the pages (default: assets beside this program)\n"
    "  --app DIR    the app for browsers, served at /app/ (scripts/build-web.sh builds it into\n"
    "               build-web/app; default: app beside this program)\n"
    "  --previews DIR   where the link previews are kept (default DIR.previews beside --dir,\n"
    "                   or beside its default with --db); servers on one database given one\n"
    "                   folder make each preview once\n"
    "  --public-url URL the server's address as others reach it, for share links and link\n"
    "                   previews, e.g. https://plays.example.org/ (default: the Host a client\n"
    "                   used, over http, when --allowed-host names it; else links relative\n"
    "                   to the server)\n"
    "  --allowed-host HOST a Host (name or address, with its port if any) that may stand in\n"
    "                   for --public-url; may be given more than once\n"
    "  --trusted-proxy ADDR the address of a proxy in front: the client address of its\n"
    "                   requests is the last one of X-Forwarded-For\n"
    "  --connections-per-client N connections open at once from one address, 1 to 100000\n"
    "                   (default 256); past it new ones are closed at once\n"
    "  --uploads-per-minute N uploads from one address, 1 to 100000 (default 60); past it 429\n"
    "  --renders N      previews made at once, 1 to 16 (default 2)\n"
    "  --previews-max-mb N the previews folder's bound; past it those served least\n"
    "                   recently go (default 1024)\n"
    "  --preview-wait MS how long a request waits for a preview being made before it gets\n"
    "                   503 with Retry-After, 0 to 60000 (default 3000)\n";

std::string defaultDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/korvalo-server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/korvalo-server";
    return "korvalo-server";
}

// A folder beside build/korvalo-server (build/assets).
std::string besideProgram(const char* name) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / name).string();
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

// A host name or address with an optional port, as a Host header carries it.
bool isHostName(const std::string& text) {
    return !text.empty() && text.size() <= 255 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::string_view(".-:[]").find(c) != std::string_view::npos;
    });
}

// An IPv4 or IPv6 address, written as the server writes a peer's.
bool isAddress(const std::string& text) {
    unsigned char bytes[16];
    return ::inet_pton(AF_INET, text.c_str(), bytes) == 1 || ::inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

// The options, or nothing after printing why they are wrong.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    options.dir = defaultDir();
    options.assets = besideProgram("assets");
    options.app = besideProgram("app");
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
            options.dirGiven = true;
        } else if (flag == "--db" && server::isDatabaseUrl(value)) {
            options.db = value;
        } else if (flag == "--import-dir") {
            options.importDir = value;
        } else if (flag == "--shares") {
            options.shares = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--app") {
            options.app = value;
        } else if (flag == "--previews") {
            options.previews = value;
        } else if (flag == "--public-url" && parsePublicUrl(value)) {
            options.publicUrl = *parsePublicUrl(value);
        } else if (flag == "--allowed-host" && isHostName(value)) {
            options.allowedHosts.push_back(value);
        } else if (flag == "--trusted-proxy" && isAddress(value)) {
            options.limits.trustedProxy = value;
        } else if (flag == "--connections-per-client" && parseNumber(value, 1, 100000)) {
            options.limits.connectionsPerClient = static_cast<std::size_t>(*parseNumber(value, 1, 100000));
        } else if (flag == "--uploads-per-minute" && parseNumber(value, 1, 100000)) {
            options.uploadsPerMinute = static_cast<std::size_t>(*parseNumber(value, 1, 100000));
        } else if (flag == "--renders" && parseNumber(value, 1, 16)) {
            options.preview.renders = *parseNumber(value, 1, 16);
        } else if (flag == "--previews-max-mb" && parseNumber(value, 1, 1 << 20)) {
            options.preview.maxBytes = std::uintmax_t(*parseNumber(value, 1, 1 << 20)) << 20;
        } else if (flag == "--preview-wait" && parseNumber(value, 0, 60000)) {
            options.preview.wait = std::chrono::milliseconds(*parseNumber(value, 0, 60000));
        } else if (flag == "--port" && parseNumber(value, 0, 65535)) {
            options.port = *parseNumber(value, 0, 65535);
        } else {
            // A --db value may hold a password.
            const std::string shown = flag == "--db" ? server::maskedDatabaseUrl(value) : value;
            std::cerr << "korvalo-server: bad option " << flag << " " << shown << "\n" << kUsage;
            return std::nullopt;
        }
    }
    if (!options.importDir.empty() && options.db.empty()) {
        std::cerr << "korvalo-server: --import-dir needs --db\n" << kUsage;
        return std::nullopt;
    }
    if (options.dirGiven && !options.db.empty()) {
        std::cerr << "korvalo-server: --dir and --db name two stores; give one (--import-dir copies a directory)\n"
                  << kUsage;
        return std::nullopt;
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


// The database's tables made or brought up to date; false after saying why not.
bool prepareDatabase(server::PostgresStore& database, const std::string& url) {
    model::Result<int, server::StoreStatus> version = database.migrate();
    if (version.ok()) return true;
    std::cerr << "korvalo-server: the database " << server::maskedDatabaseUrl(url) << " cannot be used: " << version.error
              << "\n";
    return false;
}

int importDirectory(const Options& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.importDir, ec)) {
        std::cerr << "korvalo-server: " << options.importDir << " is not a directory\n";
        return 1;
    }
    server::DirectoryStore from(options.importDir, options.shares);
    if (std::string problem = from.problem(); !problem.empty()) {
        std::cerr << "korvalo-server: cannot read the store in " << options.importDir << ": " << problem << "\n";
        return 1;
    }
    server::PostgresStore database(options.db);
    if (!prepareDatabase(database, options.db)) return 1;
    model::Result<server::ImportCount, server::StoreStatus> count = server::importDirectory(from, database);
    if (!count.ok()) {
        std::cerr << "korvalo-server: the import stopped: " << count.error << "\n";
        return 1;
    }
    for (const std::string& refusal : count.value.refusals) std::cerr << "refused " << refusal << "\n";
    std::cout << "copied " << count.value.copied << " plays, refused " << count.value.refusals.size() << std::endl;
    return 0;
}

// The store the options name; nothing after saying why it cannot be used.
std::unique_ptr<server::PlayStore> openStore(const Options& options) {
    if (!options.db.empty()) {
        auto database = std::make_unique<server::PostgresStore>(options.db);
        if (!prepareDatabase(*database, options.db)) return nullptr;
        return database;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dir, ec);
    if (ec || !std::filesystem::is_directory(options.dir, ec)) {
        std::cerr << "korvalo-server: cannot use " << options.dir << " as the plays' directory: "
                  << (ec ? ec.message() : "it is not a directory") << "\n";
        return nullptr;
    }
    auto directory = std::make_unique<server::DirectoryStore>(options.dir, options.shares);
    if (std::string problem = directory->problem(); !problem.empty()) {
        std::cerr << "korvalo-server: cannot use the store in " << options.dir << ": " << problem << "\n";
        return nullptr;
    }
    return directory;
}

}  // namespace

int main(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsage;
        return 0;
    }
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) return 2;
    if (!options->importDir.empty()) return importDirectory(*options);

    const sigset_t stopSignals = blockStopSignals();
    std::unique_ptr<server::PlayStore> store = openStore(*options);
    if (!store) return 1;
    // The previews beside the directory store or the default one, unless a folder is named.
    const std::string previews =
        !options->previews.empty() ? options->previews : server::besideStore(options->dir, ".previews").string();
    platform::FfmpegVideoTools videoTools(options->assets);
    server::PlayServer server(*store, server::writeToStderr,
                              {.assets = options->assets,
                               .previews = previews,
                               .publicUrl = options->publicUrl,
                               .allowedHosts = options->allowedHosts,
                               .uploadsPerMinute = options->uploadsPerMinute,
                               .videoTools = &videoTools,
                               .previewOptions = options->preview,
                               .playSheet = platform::playSheetOfFile,
                               .app = options->app},
                              options->limits);
    int port = server.bind(options->host, options->port);
    if (port < 0) {
        std::cerr << "korvalo-server: cannot listen on " << options->host << ":" << options->port << "\n";
        return 1;
    }
    stopOnSignal(stopSignals, server);
    std::cout << "listening on " << urlOf(options->host, port) << std::endl;
    return server.run() ? 0 : 1;
}
