// Saving and loading a play of 20,000 frames (a file of about 19 MB), with a DOM parse of the
// same file for comparison.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/context.h"
#include "gui/kit.h"
#include "model/entities.h"
#include "model/frame_capture.h"
#include "model/start.h"
#include "platform/sim/sim_device.h"
#include "storage/play_files.h"

namespace {

constexpr int kPlayFrames = 20000;

class NoText : public engine::FontMetrics {
public:
    engine::TextSize measure(const std::string&, double, const std::string&) const override { return {}; }
};

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvalo-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

sim::DeviceSettings deviceWithDocs(const std::string& docs) {
    sim::DeviceSettings settings;
    settings.docsDir = docs;
    return settings;
}

// A rink after Start with a play of kPlayFrames frames in which the twelve players skate
// along smoothed (fractional) paths, saved once as "Long play".
struct LongPlay {
    NoText metrics;
    engine::Runtime rt{metrics};
    std::string docs = makeTempDir();
    sim::SimDevice device{deviceWithDocs(docs)};
    app::Context ctx{rt, device};

    LongPlay() {
        ctx.area = app::contentAreaFor(768, 1024);
        ctx.screenWidth = ctx.area.screenWidth;
        ctx.screenHeight = ctx.area.screenHeight;
        ctx.scene = rt.stage().scenes().add<engine::Group>();
        ctx.files = std::make_unique<storage::Files>(docs, ctx.debugger);
        ctx.GUI = std::make_unique<gui::Kit>(rt, gui::Theme{}, gui::Screen{});
        ctx.pylons = 3;
        model::addpylons(ctx);
        model::addplayers(ctx);
        model::addballs(ctx);
        model::repositionPlayers(ctx);
        model::pressOK(ctx);
        for (int f = 2; f <= kPlayFrames; ++f) {
            for (model::Player* p : ctx.team)
                if (p->visible) {
                    p->x += (p->index % 7) / 3.0 - 1;
                    if (p->index % 3 != 0) p->y += 1.0 / 7;
                }
            ctx.players.push_back(model::captureFrame(ctx));
        }
        ctx.saveName = "Long play";
        storage::savePlay(ctx);
    }
    ~LongPlay() {
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    double fileMegabytes() const {
        return double(std::filesystem::file_size(ctx.files->pathOf(ctx.fileName))) / 1e6;
    }
};

void BM_SavePlay(benchmark::State& state) {
    LongPlay play;
    for (auto _ : state) benchmark::DoNotOptimize(storage::savePlay(play.ctx));
    state.counters["MB"] = play.fileMegabytes();
}
BENCHMARK(BM_SavePlay)->Unit(benchmark::kMillisecond);

void BM_LoadPlay(benchmark::State& state) {
    LongPlay play;
    for (auto _ : state) benchmark::DoNotOptimize(storage::loadPlay(play.ctx, play.ctx.fileName));
    state.counters["MB"] = play.fileMegabytes();
    state.counters["frames"] = double(play.ctx.players.size());
}
BENCHMARK(BM_LoadPlay)->Unit(benchmark::kMillisecond);

// The same file read into a JSON tree: what a load would cost without the SAX pass.
void BM_ParsePlayAsTree(benchmark::State& state) {
    LongPlay play;
    std::ifstream in(play.ctx.files->pathOf(play.ctx.fileName), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
}
BENCHMARK(BM_ParsePlayAsTree)->Unit(benchmark::kMillisecond);

}  // namespace
