// Playback with path lines on a long play: Play's full redraw of the lines, one playback
// step drawn at 1024 x 768, and a ball flight of 40 steps. The real app runs on the driver's
// device, past the splash, in record mode.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/app.h"
#include "app/context.h"
#include "editor/editor.h"
#include "editor/flight.h"
#include "editor/playback.h"
#include "editor/start.h"
#include "model/frame_apply.h"
#include "model/frame_capture.h"
#include "platform/render/renderer.h"
#include "platform/sim/sim_device.h"

namespace {

constexpr int kPlayFrames = 2000;
constexpr int kMovers = 12;  // players 1..6 and 12..17, the ones the settings put on the rink

// No path lines at all; every player skating in every frame; every player zig-zagging in
// every frame; the players skating one after the other, as a play is recorded one drag at a
// time.
enum class Paths { None, Skating, ZigZag, InTurn };

std::string assetsDir() {
    char* base = SDL_GetBasePath();
    std::string dir = std::string(base ? base : "./") + "../assets";
    SDL_free(base);
    return dir;
}

std::string makeDocs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvalo-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    std::ofstream(pattern + "/settings.json") << R"({"showHelp": false, "showMessage": false})";
    return pattern;
}

sim::DeviceSettings deviceSettings(const std::string& docs) {
    sim::DeviceSettings s;
    s.docsDir = s.photosDir = docs;
    s.assetsDir = assetsDir();
    return s;
}

// One player's way over the rink, 5 px a frame: skating smooth curves that bend slowly to
// either side and bounce off the boards, or zig-zagging 30 degrees to each side every frame
// (a path no two of whose segments line up).
struct Skater {
    double x, y, heading;
    void step(int f, int k, Paths paths) {
        double turn = paths == Paths::ZigZag ? (f % 2 ? 0.52 : -0.52) : 0.05 * std::sin(f * 0.02 + k);
        heading += turn;
        double nx = x + 5 * std::cos(heading), ny = y + 5 * std::sin(heading);
        if (nx < 60 || nx > 964) heading = M_PI - heading;
        if (ny < 170 || ny > 600) heading = -heading;
        x += 5 * std::cos(heading);
        y += 5 * std::sin(heading);
    }
};

struct LongPlay {
    std::string docs = makeDocs();
    platform::TtfMetrics metrics{assetsDir()};
    engine::Runtime rt{metrics};
    sim::SimDevice device{deviceSettings(docs)};
    app::App app{rt, device, app::Options{}};
    app::Context& ctx = app.context();
    long frame = 0;

    explicit LongPlay(Paths paths) {
        if (model::Result<> started = app.start(); !started.ok()) throw std::runtime_error(started.error);
        runFrames(130);  // past the splash
        ctx.settings.showLines = paths != Paths::None;
        editor::startRecording(ctx.editor);
        std::vector<Skater> skaters;
        std::vector<int> turn(ctx.play.players.size(), -1);  // the order in which the players on the rink skate
        int order = 0;
        for (model::Player& p : ctx.play.players) {
            skaters.push_back({p.x, p.y, p.index * 0.7});
            if (p.visible) turn[p.index - 1] = order++;
        }
        int stretch = (kPlayFrames - 1) / kMovers + 1;
        for (int f = 2; f <= kPlayFrames; ++f) {
            for (model::Player& p : ctx.play.players) {
                int k = p.index;
                bool moves = p.visible && (paths != Paths::InTurn || turn[k - 1] == (f - 2) / stretch);
                if (moves) skaters[k - 1].step(f, k, paths);
            }
            for (model::Player& p : ctx.play.players) {
                p.x = skaters[p.index - 1].x;
                p.y = skaters[p.index - 1].y;
            }
            ctx.play.frames.push_back(model::captureFrame(ctx.play));
        }
        ctx.play.currentFrame = kPlayFrames;
        runFrames(20);  // Start's hold on taps ends
    }
    ~LongPlay() {
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(++frame * engine::kFrameMs);
    }
    int players() const {
        int n = 0;
        for (const model::Player& p : ctx.play.players) n += p.visible;
        return n;
    }
};

// The line objects that show the path segments.
int pathLines(const app::Context& ctx) {
    int n = 0;
    for (const auto& o : ctx.editor.view.pathLayer->children())
        if (o->name == "path")
            for (const auto& c : static_cast<const engine::Group&>(*o).children()) n += c->kind() == engine::Kind::Line;
    return n;
}

void label(benchmark::State& state, const LongPlay& play, const char* paths) {
    int segments = 0;
    for (const auto& l : play.ctx.editor.view.drawnLines) segments += l.kind == view::DrawnLine::Kind::Segment;
    state.SetLabel(std::string(paths) + ", " + std::to_string(play.players()) + " players, " +
                   std::to_string(segments) + " segments in " + std::to_string(pathLines(play.ctx)) + " lines");
}

const char* pathName(Paths p) {
    switch (p) {
        case Paths::None: return "no lines";
        case Paths::Skating: return "all skating";
        case Paths::ZigZag: return "all zig-zagging";
        case Paths::InTurn: return "skating in turn";
    }
    return "";
}

// Play: every path line removed and drawn anew (then playback starts).
void BM_PlayRedrawsPathLines(benchmark::State& state) {
    Paths paths = Paths(state.range(0));
    LongPlay play(paths);
    for (auto _ : state) {
        editor::play(play.ctx.editor);
        play.rt.cancel(play.ctx.editor.playbackTimer);
    }
    label(state, play, pathName(paths));
}
BENCHMARK(BM_PlayRedrawsPathLines)
    ->Arg(int(Paths::InTurn))
    ->Arg(int(Paths::Skating))
    ->Arg(int(Paths::ZigZag))
    ->Unit(benchmark::kMillisecond);

// One playback firing with the lines on screen: the next frame applied, and the whole
// screen drawn as the window draws it each display frame.
void BM_PlaybackStep(benchmark::State& state) {
    Paths paths = Paths(state.range(0));
    LongPlay play(paths);
    platform::OffscreenScreen screen(assetsDir(), play.ctx.screen.area);
    editor::play(play.ctx.editor);
    play.rt.cancel(play.ctx.editor.playbackTimer);
    screen.draw(play.rt.stage().root());  // images are loaded and scaled on the first frame
    for (auto _ : state) {
        if (play.ctx.play.currentFrame >= kPlayFrames) play.ctx.play.currentFrame = 1;
        editor::showNextFrame(play.ctx.editor);
        screen.draw(play.rt.stage().root());
    }
    label(state, play, pathName(paths));
}
BENCHMARK(BM_PlaybackStep)
    ->Arg(int(Paths::None))
    ->Arg(int(Paths::InTurn))
    ->Arg(int(Paths::Skating))
    ->Arg(int(Paths::ZigZag))
    ->Unit(benchmark::kMillisecond);

// A shot of 40 steps, one step a display frame, at the end of the play (each step appends
// a frame) or re-recording from frame 2 (each step writes into the play, the last one the
// resting ball into every later frame).
void BM_BallFlight40Steps(benchmark::State& state) {
    bool atTheEnd = state.range(0) == 0;
    LongPlay play(Paths::Skating);
    app::Context& ctx = play.ctx;
    model::Player& shooter = ctx.play.players[0];
    model::Ball& ball = ctx.play.balls[1];
    for (auto _ : state) {
        ctx.play.currentFrame = atTheEnd ? kPlayFrames : 2;
        model::showFrame(ctx.play, ctx.play.currentFrame, 0);
        editor::shoot(ctx.editor, shooter.index, ball.index, shooter.x, shooter.y, shooter.x + 200, shooter.y);
        play.runFrames(40);
        if (ctx.editor.flight.has_value()) state.SkipWithError("the flight did not end");
        ctx.play.frames.resize(kPlayFrames);
    }
    state.SetLabel(atTheEnd ? "at the end" : "re-recording over 2000 frames");
}
BENCHMARK(BM_BallFlight40Steps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
