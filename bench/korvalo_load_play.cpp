// Loads one play file RUNS times with the app's reader (open, read a chunk at a time, parse
// into frames) and prints the median milliseconds of a load, the frames read, a sum of their
// numbers and booleans, and the growth of the peak resident size in KiB that a load causes.
// bench/compare_simdjson_load.sh runs it beside simdjson_load_play on the same file.
//
//   korvalo-load-play FILE RUNS
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/debugger.h"
#include "storage/files.h"
#include "storage/play_document.h"

namespace {

long peakKib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What the loaded frames hold, to compare with another reader's: numbers as themselves,
// true as 1, false and absent slots as 0.
double sumOf(const storage::PlayDocument& doc) {
    double sum = 0;
    for (const model::Frame& f : doc.frames)
        for (const model::Slot& s : f.slots) sum += s.isNumber() ? s.num() : s.isTrue() ? 1 : 0;
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvalo-load-play FILE RUNS\n");
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    const bool debug = false;
    engine::Debugger debugger(debug, [](const std::string&) {});
    storage::Files files(file.parent_path().string(), debugger);

    const long before = peakKib();
    std::vector<double> ms;
    std::size_t frames = 0;
    double sum = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<storage::PlayDocument> doc = storage::loadPlayDocument(files, file.filename().string());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!doc) {
            std::fprintf(stderr, "korvalo-load-play: %s is not a play\n", file.c_str());
            return 1;
        }
        frames = doc->frames.size();
        sum = sumOf(*doc);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.1f %zu %.6e %ld\n", ms[ms.size() / 2], frames, sum, peakKib() - before);
}
