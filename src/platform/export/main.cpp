// korvalo-export: writes a play file in one of the export formats (export/formats.h), a clip
// or a still of one frame, drawn as the app's playback shows it, or as a play sheet to print
// (PDF).
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "export/export_clip.h"
#include "platform/common/paths.h"
#include "platform/export/codec_module.h"
#include "platform/export/play_sheet.h"
#include "platform/video/offscreen_video_tools.h"

namespace {

// The most frames a second, as the app plays.
constexpr int kMostFps = 60;

// The lines of a usage text of at most 88 characters, each line after the first of a
// paragraph indented to its option's description.
std::string wrapped(const std::string& paragraph) {
    constexpr std::size_t kWidth = 88;
    const std::string indent(17, ' ');
    std::string text, line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        // The search starts one past `at` because a word carries the space before it. In a run of
        // spaces each extra space becomes a word of its own, so the two-space indent of an option
        // line survives.
        std::size_t end = paragraph.find(' ', at + 1);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(at, end - at);  // with the space before it
        // The width counts the leading space but not the newline. A word is never split, so one
        // longer than 88 characters stands whole on its own line.
        if (line.size() + word.size() > kWidth && !line.empty()) {
            text += line + "\n";
            // The indent replaces the space that the word brought with it.
            line = indent + word.substr(1);
        } else {
            line += word;
        }
        at = end;
    }
    return text + line + "\n";
}

// ".png (frame A alone), .mp4, .gif, .webm": every format, a still one written from frame A.
std::string formatList() {
    std::string list;
    for (const exporting::FormatRow& row : exporting::kFormats)
        list += std::string(list.empty() ? "" : ", ") + row.extension + (row.moving ? "" : " (frame A alone)");
    return list;
}

// The --fps option: its range, and each format that holds fewer frames a second than the app
// plays, with its most.
std::string fpsOption() {
    std::string ranges, defaults;
    for (const exporting::FormatRow& row : exporting::kFormats) {
        // A format that reaches the app's 60 is covered by the general range and gets no words of
        // its own.
        if (row.maxFps >= kMostFps) continue;
        const std::string most = std::to_string(row.maxFps);
        ranges += std::string("; a ") + row.label + " 1 to " + most;
        defaults += std::string(defaults.empty() ? " (a " : ", a ") + row.label + " " + most;
    }
    // With one row labelled X that holds at most 50, this reads "(1 to 60; a X 1 to 50); default
    // 60, as the app plays (a X 50)". The closing bracket is added only when some format opened
    // one.
    return wrapped("  --fps F        frames a second (1 to " + std::to_string(kMostFps) + ranges + "); default " +
                   std::to_string(kMostFps) + ", as the app plays" + (defaults.empty() ? "" : defaults + ")"));
}

std::string usage() {
    return "usage: korvalo-export PLAYFILE -o OUT [--width W] [--fps F] [--no-lines] [--frames A-B]\n"
           "       korvalo-export PLAYFILE -o OUT.pdf [--paper a4|letter] [--no-lines]\n"
           "       korvalo-export --playbook DIR N -o OUT.pdf [--paper a4|letter] [--no-lines]\n" +
           wrapped("  -o OUT         the file to write; its extension says what: " + formatList() +
                   " or .pdf (the play sheet: one landscape page)") +
           "  --paper P      the sheet's paper: a4 (default) or letter\n"
           "  --playbook DIR N  every play of playbook N (1 to 9) in the documents folder DIR, one\n"
           "                 a page, after a contents page\n"
           "  --width W      pixels across (16 to 4096; the height follows, even); default 1024\n" +
           fpsOption() +
           "  --no-lines     without the path lines\n"
           "  --frames A-B   play frames A to B (from 1, inclusive); default the whole play\n"
           "  -h, --help     this text\n"
           "Exit status: 0 written; 2 bad arguments; 1 not a play, an unknown extension or an\n"
           "output that cannot be written (nothing is left behind then).\n";
}

// What the command line asks for. After a successful parse without help, exactly one of `play` and
// `playbookDir` is filled and `out` is not empty. A `last` of 0 means that no --frames was given,
// as parseRange accepts nothing below 1.
struct Arguments {
    std::string play, out;
    std::string playbookDir;
    int playbook = 0;
    platform::Paper paper = platform::Paper::A4;
    int width = exporting::VideoSettings::kFullWidth;
    std::optional<int> fps;  // unset: the app's pace
    bool lines = true;
    int first = 1, last = 0;
};

// Takes digits only, so signs, spaces and decimals are refused. The limit of nine digits keeps
// std::stoi from throwing: 999999999 still fits a 32-bit int.
std::optional<int> wholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(s);
}

// "3-7" gives 3 and 7, while "5", "3-", "0-4" and "7-3" are refused. `first` and `last` are
// written only on success, so a bad range leaves them as they were.
bool parseRange(const std::string& s, int& first, int& last) {
    auto dash = s.find('-');
    if (dash == std::string::npos) return false;
    auto a = wholeNumber(s.substr(0, dash)), b = wholeNumber(s.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a) return false;
    first = *a;
    last = *b;
    return true;
}

// For mistakes in the arguments: exit status 2 and the usage text after the message. Failures over
// files and formats go through failure() instead, with status 1 and the message alone.
int badUsage(const std::string& message) {
    std::cerr << "korvalo-export: " << message << "\n" << usage();
    return 2;
}

int failure(const std::string& message) {
    std::cerr << "korvalo-export: " << message << "\n";
    return 1;
}

// Parses the command line; an empty text on success, else what is wrong.
std::string parse(int argc, char** argv, Arguments& a, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so "-o --fps"
        // names a file "--fps". At the end of the line it gives nullopt and `i` stays.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // Help skips the arguments after it and the checks at the end, but a mistake in an
        // argument before it is still reported first.
        if (arg == "-h" || arg == "--help") {
            help = true;
            return {};
        } else if (arg == "-o") {
            auto v = value();
            if (!v || v->empty()) return "-o needs a file";
            a.out = *v;
        } else if (arg == "--width") {
            auto v = value();
            auto n = v ? wholeNumber(*v) : std::nullopt;
            if (!n || *n < 16 || *n > 4096) return "--width needs a number of pixels from 16 to 4096";
            a.width = *n;
        } else if (arg == "--fps") {
            auto v = value();
            auto n = v ? wholeNumber(*v) : std::nullopt;
            if (!n || *n < 1 || *n > kMostFps)
                return "--fps needs a number of frames a second from 1 to " + std::to_string(kMostFps);
            a.fps = *n;
        } else if (arg == "--paper") {
            auto v = value();
            auto paper = v ? platform::paperNamed(*v) : std::nullopt;
            if (!paper) return "--paper needs a4 or letter";
            a.paper = *paper;
        } else if (arg == "--playbook") {
            auto dir = value();
            // The folder has to be taken before the number, since each call of value() moves on by
            // one argument.
            auto n = dir ? value() : std::nullopt;
            auto number = n ? wholeNumber(*n) : std::nullopt;
            if (!dir || dir->empty() || !number || *number < 1 || *number > 9)
                return "--playbook needs a documents folder and a playbook number from 1 to 9";
            a.playbookDir = *dir;
            a.playbook = *number;
        } else if (arg == "--no-lines") {
            a.lines = false;
        } else if (arg == "--frames") {
            auto v = value();
            if (!v || !parseRange(*v, a.first, a.last)) return "--frames needs A-B with 1 <= A <= B";
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            // A lone "-" does not come here: it is taken as the play file's name below.
            return "unknown option " + arg;
        } else if (a.play.empty()) {
            a.play = arg;
        } else {
            return "one play file only";
        }
    }
    // The two are equally empty when neither or both were given, and the inner test tells these
    // cases apart.
    if (a.play.empty() == a.playbookDir.empty()) return a.play.empty() ? "no play file given" : "a play file or --playbook, not both";
    if (a.out.empty()) return "no output given (-o OUT)";
    return {};
}

// The only state shared with the signal handler. The handler just sets it, and exportClip gets its
// address.
std::atomic<bool> interrupted{false};

void onSignal(int) { interrupted = true; }

// "[##########..........]  50%  100/200" over itself on a terminal.
void showProgress(int done, int total) {
    constexpr int kWidth = 30;
    // Widened to long before multiplying, and `total` must not be 0. For 50 of 200 this is 1500 /
    // 200, so 7 marks of 30, beside 25%.
    int filled = int(long(done) * kWidth / total);
    std::string bar(size_t(filled), '#');
    bar.append(size_t(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %3d%%  %d/%d", bar.c_str(), int(long(done) * 100 / total), done, total);
    // The carriage return keeps rewriting one line until the last call, whose newline lets later
    // messages start on a fresh one.
    if (done == total) std::fputc('\n', stderr);
}

// Case matters, and a bare ".pdf" has no name before the extension and does not count.
bool endsWithPdf(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".pdf") == 0; }

// The play sheet of the play, or of every play of the playbook.
int writeSheet(const Arguments& a) {
    std::vector<platform::SheetPlay> plays;
    // Stays unset for a single play, so that only a playbook gets a contents page.
    std::optional<std::string> contents;
    if (!a.playbookDir.empty()) {
        std::string name;
        plays = platform::sheetPlaysOfPlaybook(a.playbookDir, a.playbook, name);
        // Files that cannot be parsed were already left out, so this also covers a playbook where
        // none could be read.
        if (plays.empty()) return failure(a.playbookDir + " holds no play of playbook " + std::to_string(a.playbook));
        contents = name;
    } else {
        auto play = platform::sheetPlayFromFile(a.play);
        if (!play) return failure(a.play + " is not a play file (or cannot be read)");
        plays.push_back(std::move(*play));
    }
    for (platform::SheetPlay& play : plays) play.clip.showLines = a.lines;
    model::Result<> status = platform::writePlaySheet(a.out, plays, a.paper, contents);
    return status.ok() ? 0 : failure(status.error);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    bool help = false;
    // An empty text is success. It is also what parse returns for help, so `help` has to be tested
    // before any argument is used.
    if (std::string error = parse(argc, argv, a, help); !error.empty()) return badUsage(error);
    if (help) {
        std::cout << usage();
        return 0;
    }
    // This comes before formatOfPath, which knows the clip formats. The width, rate and frame
    // range are still checked by parse, but a sheet makes no use of them.
    if (endsWithPdf(a.out)) return writeSheet(a);
    if (!a.playbookDir.empty()) return badUsage("--playbook writes a play sheet: OUT must end in .pdf");
    auto format = exporting::formatOfPath(a.out);
    if (!format) return failure(a.out + ": unknown extension; use " + exporting::extensionList(false) + ", or .pdf");
    // The codecs' videos are 4:2:0, in blocks of two pixels.
    bool yuv = exporting::rowOf(*format).moving && exporting::rowOf(*format).needsCodecs;
    // A still image is not held to this, since `yuv` needs a moving format.
    if (yuv && a.width % 2 != 0) return badUsage("--width must be even for a video");
    // parse has already held the rate to 60; this is the chosen format's own limit, known only
    // once the extension has been read.
    if (a.fps && *a.fps > exporting::maxFps(*format))
        return badUsage(std::string("--fps of a ") + exporting::rowOf(*format).label + " is at most " +
                        std::to_string(exporting::maxFps(*format)));

    auto clip = exporting::clipFromPath(a.play);
    if (!clip) return failure(a.play + " is not a play file (or cannot be read)");
    clip->showLines = a.lines;
    int frames = int(clip->frames.size());
    // Testing `last` is enough, because parseRange made sure that `first` is not above it. Without
    // --frames it is 0 and passes.
    if (a.last > frames)
        return badUsage("--frames " + std::to_string(a.first) + "-" + std::to_string(a.last) + ": the play has " +
                        std::to_string(frames) + " frames");

    // A signal ends the export cleanly; a write beyond the file-size limit fails as a full disk does.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
    std::signal(SIGXFSZ, SIG_IGN);

    exporting::ExportRequest request;
    // Without --fps the rate is worked out from the format.
    request.video = exporting::scaledTo(*format, a.width, a.fps.value_or(exporting::playbackFps(1, *format)));
    request.first = a.first;
    request.last = a.last;
    request.path = a.out;
    std::string assets = platform::assetsDirNextToExecutable();
    // FFmpeg's libraries load only for the formats that need them: a GIF starts sooner.
    platform::OffscreenVideoTools tools(assets, platform::loadedCodecEncoder);
    // The bar relies on carriage returns, so it is drawn only when stderr is a terminal; a pipe or
    // log gets an empty Progress.
    exporting::Progress progress = isatty(STDERR_FILENO) ? exporting::Progress(showProgress) : nullptr;
    // The flag's address lets a signal that arrives during the export reach the running work.
    model::Result<> status = exporting::exportClip(*clip, request, tools, assets, progress, &interrupted);
    if (!status.ok()) return failure(status.error);
    return 0;
}
