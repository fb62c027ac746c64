// One run of the app under the soak: a driver on a documents directory, every line checked.
// When the app ends (the exit dialog's "Yes") it is started again on the same documents.
#pragma once

#include <memory>
#include <string>

#include "platform/sim/driver.h"
#include "soak/checks.h"

namespace soak {

struct SessionOptions {
    std::string docsDir, photosDir, assetsDir, serverUrl;
};

class Session {
public:
    explicit Session(SessionOptions options);
    ~Session();
    // Empty when the app started.
    const std::string& startError() const { return driver_->startError(); }
    // Runs one script line and checks the app after it: the fault found, or an empty text.
    std::string step(const std::string& line);
    const app::Context& context() { return driver_->context(); }
    bool fingerDown() const { return fingerDown_; }
    double virtualTime() const { return timeBefore_ + driver_->time(); }
    int starts() const { return starts_; }
    int playsCompared() const { return saved_.compared(); }

private:
    void start();
    SessionOptions options_;
    std::unique_ptr<sim::Driver> driver_;
    bool fingerDown_ = false;
    int starts_ = 0;
    double timeBefore_ = 0;  // virtual time of the apps that ended
    ModalWatch modal_;
    WindowFrames windowFrames_;
    SavedPlays saved_;
};

}  // namespace soak
