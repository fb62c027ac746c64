// korvalo-sim: runs the app on a virtual clock from a script and writes what it holds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/common/paths.h"
#include "platform/sim/driver.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: korvalo-sim [options] [SCRIPT]   (no SCRIPT or \"-\": read stdin)\n"
    "  --docs DIR              documents directory (default: a temporary one)\n"
    "  --photos DIR            where Take Photo saves (default: a temporary one)\n"
    "  --videos DIR            where the in-app export writes (default: a temporary one)\n"
    "  --pixels WxH            device pixels, portrait axes, short side first (768x1024)\n"
    "  --platform NAME         platform name (Linux)\n"
    "  --platform-version V    platform version (empty)\n"
    "  --server URL            play-sharing server base URL ending in \"/\"\n"
    "  --debug                 start with diagnostics on\n"
    "  -h, --help              this text\n";

// A directory made for this run and removed at exit.
struct ScratchDir {
    // Empty when mkdtemp failed; the destructor then has nothing to remove.
    fs::path path;
    explicit ScratchDir(const std::string& tag) {
        // mkdtemp replaces the six X's in place, so it needs this writable string rather than a
        // temporary's constant text.
        std::string tmpl = (fs::temp_directory_path() / ("korvalo-sim-" + tag + "-XXXXXX")).string();
        if (char* made = mkdtemp(tmpl.data())) path = made;
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// "768x1024" gives 768 and 1024, and reading the last number runs into the end of the text, so
// eof() holds. "768x1024px" stops before the "p" and is refused, as is "768x0". w and h may
// already be overwritten when this returns false.
bool parsePixels(const std::string& s, int& w, int& h) {
    char x = 0;
    std::istringstream in(s);
    return (in >> w >> x >> h) && x == 'x' && in.eof() && w > 0 && h > 0;
}

// Returns the exit status, so that main can report and leave in one statement.
int badUsage(const std::string& message) {
    std::cerr << "korvalo-sim: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

// Exit status: 0 for a finished script or the help text, 1 when the driver cannot start or a
// command fails, 2 for a bad command line or script, 3 when a command's outcome is NotShowing.
int main(int argc, char** argv) {
    sim::DriverOptions opt;
    std::string script = "-";
    bool haveScript = false;
    std::string docs, photos, videos;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as an option. False when none is left.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--docs") {
            if (!value(docs)) return badUsage("--docs needs a directory");
        } else if (a == "--photos") {
            if (!value(photos)) return badUsage("--photos needs a directory");
        } else if (a == "--videos") {
            if (!value(videos)) return badUsage("--videos needs a directory");
        } else if (a == "--pixels") {
            std::string p;
            if (!value(p) || !parsePixels(p, opt.device.pixelWidth, opt.device.pixelHeight))
                return badUsage("--pixels needs WxH");
        } else if (a == "--platform") {
            if (!value(opt.device.platform)) return badUsage("--platform needs a name");
        } else if (a == "--platform-version") {
            if (!value(opt.device.platformVersion)) return badUsage("--platform-version needs a value");
        } else if (a == "--server") {
            // The empty check must come before back(), which is undefined on an empty string.
            if (!value(opt.serverUrl) || opt.serverUrl.empty() || opt.serverUrl.back() != '/')
                return badUsage("--server needs a URL ending in /");
        } else if (a == "--debug") {
            opt.debug = true;
        } else if (!haveScript && (a == "-" || a.rfind("-", 0) != 0)) {
            // A lone "-" counts as a script name, though other words with a leading dash do not. A
            // second script name fails the haveScript test and ends up as an unknown option.
            script = a;
            haveScript = true;
        } else {
            return badUsage("unknown option " + a);
        }
    }

    std::string text;
    if (script == "-") {
        std::stringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
    } else {
        std::ifstream f(script);
        if (!f) return badUsage("cannot read script " + script);
        std::stringstream ss;
        ss << f.rdbuf();
        text = ss.str();
    }
    std::vector<sim::Command> commands;
    sim::ParseError error;
    // The whole script is parsed before any directory is made or the driver starts, so a malformed
    // last line stops the run before its first command.
    if (!sim::parseScript(text, commands, error)) {
        std::cerr << "korvalo-sim: line " << error.line << ": " << error.message << "\n";
        return 2;
    }

    // Declared before the driver and so destroyed after it: the directories outlast everything
    // that uses them. emplace builds each one in place, as the destructor of a copied temporary
    // would delete the directory.
    std::optional<ScratchDir> tmpDocs, tmpPhotos, tmpVideos;
    if (docs.empty()) docs = tmpDocs.emplace("docs").path.string();
    if (photos.empty()) photos = tmpPhotos.emplace("photos").path.string();
    if (videos.empty()) videos = tmpVideos.emplace("videos").path.string();
    std::error_code ec;
    opt.device.docsDir = docs;
    opt.device.photosDir = photos;
    opt.device.videosDir = videos;
    fs::create_directories(opt.device.docsDir, ec);
    fs::create_directories(opt.device.photosDir, ec);
    fs::create_directories(opt.device.videosDir, ec);
    opt.device.assetsDir = platform::assetsDirNextToExecutable();

    sim::Driver driver(opt);
    if (!driver.startError().empty()) {
        std::cerr << "korvalo-sim: " << driver.startError() << "\n";
        return 1;
    }
    for (const auto& cmd : commands) {
        std::string out;
        sim::Result r = driver.run(cmd, out);
        // Written before the result is looked at, and flushed, so a failing command's output comes
        // out ahead of its message on stderr.
        std::cout << out << std::flush;
        // Either bad outcome ends the script here; the commands after it do not run. Returning,
        // rather than calling exit(), lets the scratch directories' destructors run.
        if (r.kind == sim::Outcome::NotShowing) {
            std::cerr << "korvalo-sim: line " << cmd.line << ": " << r.error << "\n";
            return 3;
        }
        if (r.kind == sim::Outcome::Failed) {
            std::cerr << "korvalo-sim: line " << cmd.line << ": " << r.error << "\n";
            return 1;
        }
    }
    return 0;
}
