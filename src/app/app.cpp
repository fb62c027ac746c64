/*
 * Builds the one Context the app runs on, fills its network, export tools and base URL from the
 * options, and leaves the rest to the start-up sequence.
 */
#include "app/app.h"

#include "app/context.h"
#include "app/startup.h"

namespace app {

App::App(engine::Runtime& runtime, services::Device& device, Options options)
    : ctx_(std::make_unique<Context>(runtime, device)), options_(std::move(options)) {
    ctx_->sharing.http = options_.http;
    ctx_->exports.tools = options_.videoTools;
    ctx_->exports.writeSheet = options_.writeSheet;
    ctx_->baseUrl = options_.serverUrl.empty() ? std::string(KORVALO_BASE_URL) : options_.serverUrl;
}

// Defined here, where Context is complete, because the unique_ptr has to delete it.
App::~App() = default;

model::Result<> App::start() { return runStartup(*ctx_, options_.debug); }

Context& App::context() { return *ctx_; }

bool App::exitRequested() const { return ctx_->exited; }

}  // namespace app
