/*
 * Counts starts in timesRun and handles the answer to the rating prompt. A start that makes the
 * prompt due is not saved at once; the answer handler settles the count and saves it.
 */
#include "windows/rating.h"

#include <limits>

#include "services/device.h"
#include "services/native_alert.h"
#include "storage/settings.h"

namespace windows {

namespace {

constexpr int kPromptRun = 3;
constexpr int kAnswered = 6;

// On iOS the count stays at 3, so the next start makes it 4 and the equality test in countStart no
// longer matches. "Later" sets 0, which brings the prompt back on the third start from then.
void onRatingAnswer(services::Device& device, storage::Settings& settings, storage::Files& files, int button) {
    if (button == 1) {
        if (device.platformName() == "iPhone OS") {
            device.openURL(KORVALO_REVIEW_URL);
        } else {
            device.showRatingPopup({"google", "samsung", "amazon", "nook"});
            settings.timesRun = kAnswered;
        }
    } else {
        settings.timesRun = 0;
    }
    storage::saveSettingsOrLog(files, settings);
}

}  // namespace

bool countStart(storage::Settings& settings, storage::Files& files) {
    // The count stops at the largest number rather than wrapping round.
    const int before = settings.timesRun.value_or(0);
    const int run = before < std::numeric_limits<int>::max() ? before + 1 : before;
    settings.timesRun = run;
    // Returning before the save leaves 2 in the file, so a prompt left unanswered is due again at
    // the next start.
    if (run == kPromptRun) return true;
    storage::saveSettingsOrLog(files, settings);
    return false;
}

void askForRating(services::Device& device, services::NativeAlerts& alerts, storage::Settings& settings,
                  storage::Files& files) {
    // The answer arrives later through references, so device, settings and files must outlive the
    // alert.
    alerts.show(
        {.title = "Do you like Korvalo?",
         .message = "Please let us know what you think",
         .buttons = {"OK", "Later"},
         .onComplete = [&device, &settings, &files](int button) { onRatingAnswer(device, settings, files, button); }});
}

}  // namespace windows
