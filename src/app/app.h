// The app: start-up, the splash, and the editor scene, on a runtime and a device.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime.h"
#include "export/exports.h"
#include "model/result.h"
#include "services/device.h"
#include "services/screen_metrics.h"

namespace services {
class Http;
}

namespace app {

struct Context;

struct Options {
    std::string serverUrl;  // empty: the built-in base URL
    bool debug = false;     // start with isDebug true
    services::Http* http = nullptr;  // the network; it outlives the app
    exporting::VideoTools* videoTools = nullptr;  // drawing and encoding for export; it outlives the app
    exporting::SheetWriter writeSheet{};          // the play sheet (PDF); none: not offered
};

class App {
public:
    App(engine::Runtime& runtime, services::Device& device, Options options);
    ~App();
    // Runs the start-up sequence and goes to the splash scene; fails, with the reason, when
    // the installation is broken.
    model::Result<> start();
    Context& context();
    [[nodiscard]] bool exitRequested() const;

private:
    std::unique_ptr<Context> ctx_;
    Options options_;
};

}  // namespace app
