// Drawing an export's frames alone, as korvalo-export draws them, with no encoding: the
// drawing's share of an export. bench/compare_ffmpeg_export.sh runs it with the play file in
// KORVALO_BENCH_PLAY, the width in KORVALO_BENCH_WIDTH (default 1024) and the assets folder in
// KORVALO_ASSETS.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "export/export_clip.h"
#include "export/play_stage.h"
#include "platform/video/ffmpeg_video_tools.h"

namespace {

void BM_ExportDrawing(benchmark::State& state) {
    const char* play = std::getenv("KORVALO_BENCH_PLAY");
    const char* assets = std::getenv("KORVALO_ASSETS");
    const char* width = std::getenv("KORVALO_BENCH_WIDTH");
    auto clip = play ? exporting::clipFromPath(play) : std::nullopt;
    if (!clip || !assets) {
        state.SkipWithError("KORVALO_BENCH_PLAY names no play file, or KORVALO_ASSETS is not set");
        return;
    }
    platform::FfmpegVideoTools tools(assets);
    auto drawer = tools.drawer(exporting::scaledTo(exporting::Format::Mp4, width ? std::atoi(width) : 1024, 30));
    int frames = int(clip->frames.size());
    for (auto _ : state) {
        exporting::PlayStage stage(*clip, assets);
        for (int i = 0; i < exporting::videoFrameCount(frames, 30); ++i) {
            stage.show(std::min(i + 1, frames));
            benchmark::DoNotOptimize(drawer->draw(stage.root()).pixels);
        }
    }
}
BENCHMARK(BM_ExportDrawing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
