// A bar of equal slots, each an icon with a caption under it and an enabled state. A touch
// is bound to the slot under the finger when it began: onPress gets that slot's number (0
// for a disabled slot), and onRelease gets the same number when the touch ends or is
// cancelled, wherever the finger then is. No slot is ever shown as selected.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/widget.h"

namespace gui {

// The bar's `buttonDown`: absent before the first press, the number fixed at the start of
// the touch in progress, false after a release.
class ButtonDown {
public:
    enum class State { Absent, Held, Released };
    ButtonDown() = default;  // absent
    static ButtonDown absent() { return {}; }
    static ButtonDown held(int slot) { return ButtonDown(State::Held, slot); }
    static ButtonDown released() { return ButtonDown(State::Released, 0); }

    State state() const { return state_; }
    std::optional<int> slot() const { return state_ == State::Held ? std::optional<int>(slot_) : std::nullopt; }
    // null, the number, or false.
    nlohmann::json toJson() const;
    bool operator==(const ButtonDown&) const = default;

private:
    ButtonDown(State state, int slot) : state_(state), slot_(slot) {}
    State state_ = State::Absent;
    int slot_ = 0;
};

struct IconSlot {
    int icon = 0;  // theme icon number
    std::string caption{};
    bool enabled = true;
};

struct IconBarSpec {
    std::string name{};
    Place at{};
    std::vector<IconSlot> slots{};
    double iconSize = 30;     // before the kit's scale
    double captionSize = 13;  // before the kit's scale
    double gloss = 0.15;      // strength of the sheen on its upper half
    std::function<void(int)> onPress{};
    std::function<void(int)> onRelease{};
};

class IconBar : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::IconBar;
    IconBar(Kit& kit, IconBarSpec desc);

    int slotCount() const { return int(spec_.slots.size()); }
    // Slots are numbered from 1; numbers out of range are ignored (icon 0, disabled).
    int icon(int slot) const;
    void setIcon(int slot, int icon);
    [[nodiscard]] bool enabled(int slot) const;
    void setEnabled(int slot, bool enabled);
    void setCaption(int slot, const std::string& caption);
    ButtonDown buttonDown() const { return buttonDown_; }
    // The centre of a slot in content coordinates.
    Point slotPoint(int slot) const;

protected:
    double naturalHeight(double width) const override;
    void build() override;

private:
    struct SlotLook {
        engine::Group* group;
        engine::Rect* pressed;
        engine::Text* icon;
        engine::Text* caption;
    };
    [[nodiscard]] bool valid(int slot) const { return slot >= 1 && slot <= slotCount(); }
    double slotWidth() const;
    int slotAt(double localX) const;
    void drawSlot(int slot);
    [[nodiscard]] bool onTouch(const engine::TouchEvent& e, engine::DisplayObject& surface);
    IconBarSpec spec_;
    std::vector<SlotLook> looks_;
    ButtonDown buttonDown_;
    std::optional<int> touch_;
};

}  // namespace gui
