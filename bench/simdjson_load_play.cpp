// The peer of korvalo_load_play: simdjson's on-demand parse of the same play file into the
// same doubles (frames of 210 values: numbers, true as 1, false and absent slots as 0; the
// lines), with the same output.
//
//   simdjson-load-play FILE RUNS
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <simdjson.h>

namespace {

using namespace simdjson;

constexpr std::size_t kFrameSlots = 210;

struct Play {
    std::vector<std::vector<double>> frames;
    std::vector<double> playerLooks;
};

// The peak of resident memory, in KiB on Linux. It never falls, so a later reading minus an
// earlier one is the growth of the peak.
long peakKib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double slotOf(ondemand::value v) {
    switch (v.type()) {
        case ondemand::json_type::number: return v.get_double();
        case ondemand::json_type::boolean: return v.get_bool() ? 1 : 0;
        default: return 0;
    }
}

Play load(ondemand::parser& parser, const char* path) {
    Play play;
    // The on-demand document reads from this buffer as the loop advances, so it must outlive doc;
    // the returned play holds only its own doubles.
    padded_string text = padded_string::load(path);
    ondemand::document doc = parser.iterate(text);
    for (ondemand::field field : doc.get_object()) {
        std::string_view key = field.unescaped_key();
        if (key == "players") {
            std::size_t filled = 0;
            for (ondemand::value v : field.value().get_array()) {
                // Opened at a frame's first value, so an empty array adds no frame.
                if (filled == 0) play.frames.emplace_back(kFrameSlots);
                play.frames.back()[filled] = slotOf(v);
                if (++filled == kFrameSlots) filled = 0;
            }
            // An unfinished last frame is dropped: 430 values fill two frames, and the third,
            // holding ten, goes.
            if (filled > 0) play.frames.pop_back();
        } else if (key == "lines") {
            for (ondemand::value v : field.value().get_array()) play.playerLooks.push_back(slotOf(v));
        }
    }
    return play;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: simdjson-load-play FILE RUNS\n");
        return 2;
    }
    // atoi gives 0 for text that is no number; at least one run keeps ms non-empty for the median.
    const int runs = std::max(1, std::atoi(argv[2]));
    ondemand::parser parser;
    const long before = peakKib();
    std::vector<double> ms;
    std::size_t frames = 0;
    double sum = 0;
    try {
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            Play play = load(parser, argv[1]);
            // Taken before the summing and the play's destruction, so neither is timed.
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            frames = play.frames.size();
            sum = 0;
            for (const auto& f : play.frames)
                for (double v : f) sum += v;
        }
    } catch (const simdjson_error& e) {
        std::fprintf(stderr, "simdjson-load-play: %s\n", e.what());
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    // An even count takes the upper middle: of 4 runs, the third fastest.
    std::printf("%.1f %zu %.6e %ld\n", ms[ms.size() / 2], frames, sum, peakKib() - before);
}
