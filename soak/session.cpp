#include "soak/session.h"

#include "app/context.h"
#include "soak/inputs.h"

namespace soak {

namespace {

constexpr double kNetWaitMs = 200;

// Lines that give the app no input.
bool isTimeOnly(const std::string& line) {
    return line.starts_with("wait ") || line.starts_with("frames ") || line.starts_with("net ") ||
           line.starts_with("dump");
}

}  // namespace

Session::Session(SessionOptions options) : options_(std::move(options)) { start(); }

Session::~Session() = default;

void Session::start() {
    sim::DriverOptions opt;
    opt.device.docsDir = options_.docsDir;
    opt.device.photosDir = options_.photosDir;
    opt.device.videosDir = options_.photosDir;  // exports land beside the photos
    opt.device.assetsDir = options_.assetsDir;
    opt.serverUrl = options_.serverUrl;
    if (driver_) timeBefore_ += driver_->time();
    driver_.reset();  // the old app lets go of its files before the new one reads them
    driver_ = std::make_unique<sim::Driver>(opt);
    ++starts_;
    fingerDown_ = false;
    modal_ = ModalWatch();
    windowFrames_ = WindowFrames();
}

std::string Session::step(const std::string& line) {
    if (!isTimeOnly(line)) modal_.beforeInput(driver_->time());
    sim::Result r = driver_->run(line);
    if (r.kind == sim::Outcome::Failed) return "the driver refused the line: " + r.error;
    // The answers of the network (all refusals) arrive right after the input that asked, so
    // that a replay meets them at the same point.
    if (driver_->http().inFlight() > 0) driver_->net(kNetWaitMs);
    // So does the end of an export.
    driver_->awaitExport();
    fingerDown_ = fingerDownAfter(line, fingerDown_);
    const app::Context& ctx = driver_->context();
    if (ctx.exited) {  // the app has let go of its state: nothing to check until it runs again
        start();
        return "";
    }
    for (std::string fault : {checkFrames(ctx), checkBalls(ctx), modal_.after(ctx, driver_->time(), fingerDown_),
                              windowFrames_.after(ctx), saved_.after(ctx)})
        if (!fault.empty()) return fault;
    return "";
}

}  // namespace soak
