// Runs the real app on a virtual clock and carries out script commands: the in-process API
// behind korvalo-sim, also used by the behaviour tests.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/runtime.h"
#include "model/result.h"
#include "platform/net/curl_http.h"
#include "platform/net/recording_http.h"
#include "platform/render/renderer.h"
#include "platform/sim/script.h"
#include "platform/sim/sim_device.h"
#include "platform/video/ffmpeg_video_tools.h"

namespace sim {

struct DriverOptions {
    DeviceSettings device;
    std::string serverUrl;
    bool debug = false;
};

// How a command went: Ok, or not done because what it names is not on screen, or failed.
enum class Outcome { Ok, NotShowing, Failed };
// A command's outcome and, when it was not Ok, why.
using Result = model::Result<model::Nothing, Outcome>;

class Driver {
public:
    explicit Driver(DriverOptions options);
    // Empty when the app started; otherwise why it could not.
    const std::string& startError() const { return startError_; }
    ~Driver();

    // Carries out one command; dump text goes to `out` when the command writes to stdout.
    Result run(const Command& cmd, std::string& out);
    // Parses and runs one script line (for tests).
    Result run(const std::string& line);

    // Time: runs every display frame that falls within the next `ms`.
    void wait(double ms);
    void frames(int n);
    void touch(engine::Phase phase, double x, double y);
    // Waits in real time, at most `ms`, until every request in flight has delivered its last
    // event to the app; the virtual clock stands still meanwhile.
    void net(double ms);
    // Starts the in-app export in FORMAT (mp4, webm, gif) and waits in real time until it
    // has ended; the virtual clock stands still meanwhile.
    Result exportPlay(const std::string& format);
    // Waits in real time until an export running has ended and its end has reached the app.
    void awaitExport();

    nlohmann::json dump();
    model::Result<> shot(const std::string& path);

    app::App& app() { return *app_; }
    app::Context& context() { return app_->context(); }
    engine::Runtime& runtime() { return *runtime_; }
    SimDevice& device() { return *device_; }
    const platform::RecordingHttp& http() const { return *http_; }
    double time() const { return clock_; }
    long frameCount() const { return frame_; }

private:
    void runFrame();
    Result runCommand(const Command& cmd, std::string& out);
    Result runGui(const Command& cmd);
    void barTouch(int slot, int heldFrames);
    std::string assetsDir_;
    std::unique_ptr<platform::TtfMetrics> metrics_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<SimDevice> device_;
    std::unique_ptr<platform::CurlHttp> curl_;
    std::unique_ptr<platform::RecordingHttp> http_;
    std::unique_ptr<platform::FfmpegVideoTools> videoTools_;
    std::unique_ptr<platform::OffscreenScreen> screen_;  // the screen every shot draws, made at the first
    std::unique_ptr<app::App> app_;
    std::string startError_;
    double clock_ = 0;
    long frame_ = 0;
};

}  // namespace sim
