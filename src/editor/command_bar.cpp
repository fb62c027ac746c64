#include "editor/command_bar.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/modes.h"
#include "gui/kit.h"

namespace editor {

namespace {

// Icon, place mode, record mode, stops playback first.
constexpr SlotInfo kSlotTable[kSlots] = {
    {65, false, true, true},   // 1 Reset
    {66, true, true, true},    // 2 Load
    {67, false, true, true},   // 3 Save
    {68, true, false, true},   // 4 Players
    {69, false, true, true},   // 5 Rewind
    {70, false, true, false},  // 6 Step back (held)
    {71, false, true, true},   // 7 Play
    {72, false, true, true},   // 8 Stop
    {73, false, true, false},  // 9 Step forward (held)
    {74, false, true, false},  // 10 Delete last frame (held)
    {75, true, true, true},    // 11 Settings
    {76, true, true, true},    // 12 Help
    {77, true, true, true},    // 13 Download
    {79, true, true, false},   // 14 Take Photo
    {80, true, true, false},   // 15 Play Description
    {83, true, true, false},   // 16 Draw
};

constexpr bool isHeld(int slot) { return slot == 6 || slot == 9 || slot == 10; }

}  // namespace

const SlotInfo& slotInfo(int n) { return kSlotTable[n - 1]; }

void makeCommandBar(app::Context& ctx) {
    std::vector<gui::IconSlot> slots;
    for (const SlotInfo& s : kSlotTable) slots.push_back({s.icon, "", s.placeMode});
    ctx.V.Menu = ctx.GUI->iconBar({.name = "BAR1",
                                   .at = {.group = ctx.scene,
                                          .left = 0,
                                          .top = ctx.screenHeight - kBarHeight,
                                          .width = double(ctx.screenWidth),
                                          .height = kBarHeight},
                                   .slots = slots,
                                   .iconSize = 30,
                                   .captionSize = 13,
                                   .gloss = 0.15,
                                   .onPress = [&ctx](int slot) { app::raise(ctx.hooks.commandPress, slot); },
                                   .onRelease = [&ctx](int slot) { app::raise(ctx.hooks.commandRelease, slot); }});
}

void setBarForMode(app::Context& ctx, bool placeMode) {
    if (!ctx.V.Menu) return;
    for (int n = 1; n <= kSlots; ++n) {
        const SlotInfo& s = slotInfo(n);
        // Slot 16 stays true to the drawing state, which outlives mode switches.
        ctx.V.Menu->setIcon(n, n == 16 && ctx.scribble ? 82 : s.icon);
        ctx.V.Menu->setEnabled(n, placeMode ? s.placeMode : s.recordMode);
    }
}

void menuPress(app::Context& ctx, int slot) {
    ctx.menupressed = true;
    closeAlertIfShowing(ctx);
    if (slot >= 1 && slot <= kSlots && !isHeld(slot)) {
        if (slotInfo(slot).stopsPlayback) ctx.runtime.cancel(ctx.timer1);
        app::raise(ctx.hooks.command[slot]);
    }
    app::releaseMenuAfter(ctx, 200);
}

}  // namespace editor
