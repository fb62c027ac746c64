// korvalo-soak: drives the real app with a long seeded random sequence of inputs on a real
// documents directory and checks it after every one. A fault prints the seed and a few
// inputs that still show it (reduced by delta debugging), as a korvalo-sim script, and
// exits with 1.
//
//   korvalo-soak [--seed N] [--seeds K] [--steps N] [--docs DIR] [--server URL] [--replays N]
//   korvalo-soak --script FILE [--docs DIR]    runs a printed prefix again, with the same checks
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "soak/inputs.h"
#include "soak/reduce.h"
#include "soak/session.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct Options {
    unsigned seed = 1;
    int seeds = 1;
    long steps = 200000;
    std::string docs;  // empty: a fresh directory for each seed
    // A port nothing listens on: every download and upload fails at once.
    std::string server = "http://127.0.0.1:1/";
    std::string script;  // set: run these lines instead of random ones
    int replays = 3000;  // at most this many replays to reduce a failing run
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--seed") o.seed = unsigned(std::strtoul(v, nullptr, 10));
        else if (a == "--seeds") o.seeds = std::atoi(v);
        else if (a == "--steps") o.steps = std::atol(v);
        else if (a == "--docs") o.docs = v;
        else if (a == "--server") o.server = v;
        else if (a == "--script") o.script = v;
        else if (a == "--replays") o.replays = std::atoi(v);
        else return false;
    }
    return o.seeds >= 1 && o.steps >= 1 && o.replays >= 0;
}

std::string assetsDir() {
    const char* env = std::getenv("KORVALO_ASSETS");
    return env ? env : KORVALO_BUILD_DIR "/assets";
}

// One seed's run: the lines given so far, and the steps after which the app was started again.
struct Trace {
    std::vector<std::string> lines;
    std::vector<size_t> restartsAfter;
};

soak::SessionOptions sessionOn(const std::string& docs, const TempDir& photos, const Options& o) {
    return {docs, photos.str(), assetsDir(), o.server};
}

// What a replay of some of the lines showed: its first fault (empty when none), the number
// of lines run up to it, and the lines after which the app was started again.
struct Replay {
    std::string fault;
    size_t ran = 0;
    std::vector<size_t> restartsAfter;
};

// Runs the lines from the start on a copy of `pristine`, up to the first fault.
Replay replay(const std::vector<std::string>& lines, const fs::path& pristine, const Options& o) {
    TempDir docs, photos;
    fs::copy(pristine, docs.path(), fs::copy_options::recursive);
    soak::Session session(sessionOn(docs.str(), photos, o));
    Replay r;
    while (r.ran < lines.size() && r.fault.empty()) {
        const int starts = session.starts();
        r.fault = session.step(lines[r.ran]);
        if (session.starts() != starts) r.restartsAfter.push_back(r.ran);
        ++r.ran;
    }
    return r;
}

// A fault's kind: its text without its numbers, so that a shorter input showing the same
// fault on other frames, players or times still counts.
std::string kindOf(const std::string& fault) {
    std::string kind;
    for (char c : fault)
        if (!std::isdigit(static_cast<unsigned char>(c)) || kind.empty() || kind.back() != '#')
            kind += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
    return kind;
}

// The first line (past the splash) and the lines after it that the indices name.
std::vector<std::string> linesOf(const std::vector<std::string>& all, const std::vector<size_t>& indices) {
    std::vector<std::string> out{all[0]};
    for (size_t i : indices) out.push_back(all[i + 1]);
    return out;
}

// Shrinks a failing run to a few lines that still show a fault of the same kind. Each try is
// replayed from the start, so inputs dropped across a restart of the app are tried too: what
// an earlier run left in the documents is kept only where it matters.
soak::Reduction reduceRun(const std::vector<std::string>& lines, const std::string& fault, const fs::path& pristine,
                          const Options& o) {
    const std::string kind = kindOf(fault);
    const soak::Trial trial = [&](const std::vector<size_t>& indices) -> std::optional<size_t> {
        const Replay r = replay(linesOf(lines, indices), pristine, o);
        if (r.fault.empty() || kindOf(r.fault) != kind) return std::nullopt;
        return r.ran - 1;  // the splash line is not among the indices
    };
    return soak::reduce(lines.size() - 1, trial, o.replays);
}

void printFailure(unsigned seed, const Trace& trace, const std::string& fault, const fs::path& pristine,
                  const Options& o) {
    const auto started = std::chrono::steady_clock::now();
    const soak::Reduction reduction = reduceRun(trace.lines, fault, pristine, o);
    std::vector<std::string> lines = linesOf(trace.lines, reduction.kept);
    Replay shown = replay(lines, pristine, o);
    if (shown.fault.empty()) {  // the fault did not come back on a replay: show the whole run up to it
        lines = trace.lines;
        shown = {"(not reproduced on a replay)", lines.size(), trace.restartsAfter};
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: seed %u: reduced from %zu to %zu inputs in %.1f s (%d replays%s): %s\n", seed,
                trace.lines.size(), lines.size(), s, reduction.trials,
                reduction.minimal ? "; no single input can go" : "; the replays ran out", shown.fault.c_str());
    std::printf("# korvalo-soak --seed %u: %zu inputs that show it\n", seed, lines.size());
    size_t r = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::printf("%s\n", lines[i].c_str());
        for (; r < shown.restartsAfter.size() && shown.restartsAfter[r] == i; ++r)
            std::printf("# the app ended here; the soak starts it again on the same documents\n");
    }
}

// Runs one seed; false after a fault.
bool soakSeed(unsigned seed, const Options& o) {
    TempDir fresh, pristine, photos;
    const std::string docs = o.docs.empty() ? fresh.str() : o.docs;
    fs::create_directories(docs);
    fs::copy(docs, pristine.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const auto started = std::chrono::steady_clock::now();
    soak::Inputs inputs(seed);
    soak::Session session(sessionOn(docs, photos, o));
    if (!session.startError().empty()) {
        std::printf("soak: the app did not start: %s\n", session.startError().c_str());
        return false;
    }
    Trace trace;
    for (long i = 0; i < o.steps; ++i) {
        // The splash first, so that the inputs meet the editor from the start.
        trace.lines.push_back(i == 0 ? "wait 2100" : inputs.next(session.context(), session.fingerDown()));
        const int starts = session.starts();
        const std::string fault = session.step(trace.lines.back());
        if (session.starts() != starts) trace.restartsAfter.push_back(size_t(i));
        if (!fault.empty()) {
            std::printf("soak: seed %u: input %ld (%s): %s\n", seed, i + 1, trace.lines.back().c_str(), fault.c_str());
            std::fflush(stdout);
            printFailure(seed, trace, fault, pristine.path(), o);
            return false;
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: seed %u: %ld inputs in %.1f s (%.0f ms per 1000), %.0f s of app time, %d starts, %d saved plays read back\n",
                seed, o.steps, s, s * 1000 / (double(o.steps) / 1000), session.virtualTime() / 1000, session.starts(),
                session.playsCompared());
    return true;
}

// Runs the lines of a script (comments and blank lines skipped) to the end, printing each
// fault; false when there was one.
bool runScript(const Options& o) {
    std::ifstream in(o.script);
    if (!in) {
        std::printf("soak: cannot read %s\n", o.script.c_str());
        return false;
    }
    TempDir fresh, photos;
    soak::Session session(sessionOn(o.docs.empty() ? fresh.str() : o.docs, photos, o));
    int number = 0, faults = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::string fault = session.step(line);
        if (!fault.empty()) {
            std::printf("soak: %s:%d (%s): %s\n", o.script.c_str(), number, line.c_str(), fault.c_str());
            ++faults;
        }
    }
    std::printf("soak: %s: %d faults\n", o.script.c_str(), faults);
    return faults == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: korvalo-soak [--seed N] [--seeds K] [--steps N] [--docs DIR] [--server URL] [--replays N]\n"
                             "       korvalo-soak --script FILE [--docs DIR] [--server URL]\n");
        return 2;
    }
    if (!o.script.empty()) return runScript(o) ? 0 : 1;
    for (int k = 0; k < o.seeds; ++k)
        if (!soakSeed(o.seed + unsigned(k), o)) return 1;
    return 0;
}
