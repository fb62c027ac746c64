/*
 * Joins up to three parts; each optional part brings its own " - ", so the app's name can also
 * stand alone.
 */
#include "platform/window/title.h"
#include "editor/editor.h"

#include <algorithm>

#include "app/context.h"
#include "gui/kit.h"
#include "gui/label.h"

namespace desktop {

std::string windowTitle(const app::Context& ctx) {
    std::string title;
    // The name the header shows: empty for a new play.
    if (const auto* header = ctx.kit ? ctx.kit->find<gui::Label>("playname") : nullptr; header && !header->caption().empty())
        title = header->caption() + " - ";
    int frames = int(ctx.play.frames.size());
    // A count above 0 also keeps the clamp's range valid. With 40 frames, a shownFrame of 0 reads
    // as 1 and 41 as 40.
    if (!ctx.editor.inPlaceMode && frames > 0)
        title += "frame " + std::to_string(std::clamp(ctx.play.shownFrame, 1, frames)) + " of " + std::to_string(frames) + " - ";
    return title + "Korvalo";
}

}  // namespace desktop
