// A modal confirm dialog: title, caption and a row of buttons numbered from 1. Pressing a
// button calls onPress with its number; releasing it calls onRelease and then closes the
// dialog. Its height fits the caption.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/face.h"
#include "gui/icons.h"
#include "gui/widget.h"
#include "gui/window_frame.h"

namespace gui {

// The theme's icons of a confirm dialog's buttons.
inline constexpr int kAffirmativeIcon = icons::kCheck, kNegativeIcon = icons::kCross;

struct ConfirmButton {
    std::string caption{};
    int icon = 0;  // theme icon number (kAffirmativeIcon, kNegativeIcon); 0: none
};

struct ConfirmSpec {
    std::string name{};
    std::string title{};
    std::string caption{};  // "|" breaks a line
    std::vector<ConfirmButton> buttons{};
    double widthShare = 0.5;
    double fadeMs = 0;
    std::function<void(int)> onPress{};
    std::function<void(int)> onRelease{};
};

class ConfirmDialog : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Confirm;
    ConfirmDialog(Kit& kit, ConfirmSpec desc);

    const std::string& title() const { return spec_.title; }
    const std::string& caption() const { return spec_.caption; }
    int buttonCount() const { return int(spec_.buttons.size()); }
    // The panel on the screen, in content coordinates.
    Box frame() const;
    // The centre of button k (from 1) in content coordinates.
    std::optional<Point> buttonPoint(int k) const;

protected:
    double naturalHeight(double) const override { return 0; }
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    void addButtons(double top);
    ConfirmSpec spec_;
    std::unique_ptr<WindowFrame> frame_;
    std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace gui
