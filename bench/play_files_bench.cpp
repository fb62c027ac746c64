// Saving and loading plays of 2,000 and 20,000 frames (files of about 1.9 and 19 MB), with a
// JSON tree parse of the same file for comparison.
//
// With KORVALO_BENCH_PLAYS=DIR each play is also copied into DIR under its play file name,
// so that bench/compare_python_load.sh can time other readers on the very same file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/context.h"
#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/spawn.h"
#include "editor/start.h"
#include "gui/kit.h"
#include "model/frame_capture.h"
#include "platform/sim/sim_device.h"
#include "storage/play_files.h"
#include "windows/save_window.h"

namespace {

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

// A rink after Start with a play of `frames` frames in which the twelve players skate along
// smoothed (fractional) paths, saved once as "Long play N".
struct LongPlay {
    NoText metrics;
    engine::Runtime rt{metrics};
    std::string docs = makeTempDir();
    sim::SimDevice device{deviceWithDocs(docs)};
    app::Context ctx{rt, device};

    explicit LongPlay(int frames) {
        ctx.screen.area = engine::contentAreaFor(768, 1024);
        ctx.editor.scene = rt.stage().scenes().add<engine::Group>();
        ctx.files = std::make_unique<storage::Files>(docs, ctx.debugger);
        ctx.kit = std::make_unique<gui::Kit>(rt, gui::Theme{}, gui::Screen{});
        ctx.play.pylonsShown = 3;
        ctx.settings.showLines = false;  // the reading and the showing alone: no path lines drawn
        editor::addPylons(ctx.editor);
        editor::addPlayers(ctx.editor);
        editor::addBalls(ctx.editor);
        editor::repositionPlayers(ctx.editor);
        editor::startRecording(ctx.editor);
        for (int f = 2; f <= frames; ++f) {
            for (model::Player& p : ctx.play.players)
                if (p.visible) {
                    p.x += (p.index % 7) / 3.0 - 1;
                    if (p.index % 3 != 0) p.y += 1.0 / 7;
                }
            ctx.play.frames.push_back(model::captureFrame(ctx.play));
        }
        ctx.editor.saveName = "Long play " + std::to_string(frames);
        if (!windows::saveCurrentPlay(ctx.editor).ok()) std::abort();
        if (const char* out = std::getenv("KORVALO_BENCH_PLAYS")) {
            std::error_code ec;
            std::filesystem::copy_file(path(), std::filesystem::path(out) / ctx.editor.fileName,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    ~LongPlay() {
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    std::string path() const { return ctx.files->pathOf(ctx.editor.fileName); }
    double fileMegabytes() const { return double(std::filesystem::file_size(path())) / 1e6; }
};

void BM_SavePlay(benchmark::State& state) {
    LongPlay play(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(windows::saveCurrentPlay(play.ctx.editor));
    state.counters["MB"] = play.fileMegabytes();
}
BENCHMARK(BM_SavePlay)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The whole load into the editor: reading, parsing, the frames, and frame 1 on the rink.
void BM_LoadPlay(benchmark::State& state) {
    LongPlay play(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(editor::loadPlay(play.ctx.editor, play.ctx.editor.fileName));
    state.counters["MB"] = play.fileMegabytes();
    state.counters["frames"] = double(play.ctx.play.frames.size());
}
BENCHMARK(BM_LoadPlay)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same file read into nlohmann's JSON tree: what a load would cost without the
// on-demand reader.
void BM_ParsePlayAsTree(benchmark::State& state) {
    LongPlay play(int(state.range(0)));
    std::ifstream in(play.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
}
BENCHMARK(BM_ParsePlayAsTree)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
