// DOWNLOADBAR, the progress bar of uploads and downloads: an activity indicator over the
// editor, not modal, that moves one step per progress event. Transfers that overlap share
// it: the first shows it, the last to end removes it. While the bar is gone (another widget
// took its name), steps do nothing; the next transfer to begin shows it again.
// `transfers` counts the transfers showing the bar (SharingState::barTransfers).
#pragma once

namespace services {
struct Screen;
}
namespace gui {
class Kit;
}

namespace sharing {

// A transfer begins: shows the bar at 0, centred on the screen, unless another transfer shows
// it already.
void beginTransferOnBar(gui::Kit& kit, const services::Screen& screen, int& transfers);
// One progress event: the value grows by `step` while below 1, else starts again at 0.
void stepTransferBar(gui::Kit& kit, double step);
// A transfer has ended; the last one removes the bar.
void endTransferOnBar(gui::Kit& kit, int& transfers);

}  // namespace sharing
