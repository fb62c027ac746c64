// The rating prompt: counts the app's starts and, on the third, asks for a store rating.
#pragma once

namespace services {
class Device;
class NativeAlerts;
}
namespace storage {
class Files;
struct Settings;
}

namespace windows {

// Called once per start; the count is kept in the settings' timesRun. True on the third
// start, when the prompt is due (the count is saved with its answer).
[[nodiscard]] bool countStart(storage::Settings& settings, storage::Files& files);
// The prompt. "Later" starts the count again; "OK" lifts it past 3 for good (on iOS it opens
// the review page and keeps 3).
void askForRating(services::Device& device, services::NativeAlerts& alerts, storage::Settings& settings,
                  storage::Files& files);

}  // namespace windows
