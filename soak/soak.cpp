// korvalo-soak: drives the real app with a long seeded random sequence of inputs on a real
// documents directory and checks it after every one. A fault prints the seed and the
// shortest prefix of the input that shows it, as a korvalo-sim script, and exits with 1.
//
//   korvalo-soak [--seed N] [--seeds K] [--steps N] [--docs DIR] [--server URL]
//   korvalo-soak --script FILE [--docs DIR]    runs a printed prefix again, with the same checks
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "soak/inputs.h"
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
        else return false;
    }
    return o.seeds >= 1 && o.steps >= 1;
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

// The first fault of the first `count` lines, run from the start on a copy of `pristine`.
std::string replay(const Trace& trace, size_t count, const fs::path& pristine, const Options& o) {
    TempDir docs, photos;
    fs::copy(pristine, docs.path(), fs::copy_options::recursive);
    soak::Session session(sessionOn(docs.str(), photos, o));
    for (size_t i = 0; i < count; ++i) {
        std::string fault = session.step(trace.lines[i]);
        if (!fault.empty()) return fault;
    }
    return "";
}

// The shortest prefix that still fails (bisection on its length; `failing` fails).
size_t shortestFailingPrefix(const Trace& trace, size_t failing, const fs::path& pristine, const Options& o) {
    size_t lo = 1, hi = failing;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (replay(trace, mid, pristine, o).empty()) lo = mid + 1;
        else hi = mid;
    }
    return hi;
}

void printFailure(unsigned seed, const Trace& trace, size_t failing, const fs::path& pristine, const Options& o) {
    size_t n = shortestFailingPrefix(trace, failing, pristine, o);
    std::string fault = replay(trace, n, pristine, o);
    if (fault.empty()) {
        n = failing;  // the fault did not come back on a replay: show the whole run up to it
        fault = "(not reproduced on a replay)";
    }
    std::printf("soak: seed %u: fault after input %zu of the shortest failing prefix: %s\n", seed, n, fault.c_str());
    std::printf("# korvalo-soak --seed %u: the %zu inputs that show it\n", seed, n);
    size_t r = 0;
    for (size_t i = 0; i < n; ++i) {
        std::printf("%s\n", trace.lines[i].c_str());
        for (; r < trace.restartsAfter.size() && trace.restartsAfter[r] == i; ++r)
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
            printFailure(seed, trace, size_t(i + 1), pristine.path(), o);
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
        std::fprintf(stderr, "usage: korvalo-soak [--seed N] [--seeds K] [--steps N] [--docs DIR] [--server URL]\n"
                             "       korvalo-soak --script FILE [--docs DIR] [--server URL]\n");
        return 2;
    }
    if (!o.script.empty()) return runScript(o) ? 0 : 1;
    for (int k = 0; k < o.seeds; ++k)
        if (!soakSeed(o.seed + unsigned(k), o)) return 1;
    return 0;
}
