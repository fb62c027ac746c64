// A push button: caption with an optional icon, press and release handlers (release only
// when the finger is lifted on it), and an enabled state (a disabled button dims and
// ignores touches).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/face.h"
#include "gui/widget.h"

namespace gui {

struct ButtonSpec {
    std::string name{};
    Place at{};
    std::string caption{};
    int icon = 0;         // theme icon number; 0: none
    double textSize = 0;  // 0: the theme's
    std::optional<engine::Color> textColor{};
    bool enabled = true;
    std::function<void()> onPress{};
    std::function<void()> onRelease{};
};

class Button : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Button;
    Button(Kit& kit, ButtonSpec desc);

    const std::string& caption() const { return spec_.caption; }
    void setCaption(const std::string& caption);
    [[nodiscard]] bool enabled() const { return spec_.enabled; }
    void setEnabled(bool enabled);

protected:
    double naturalWidth(double available) const override;
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    FaceLabel label() const;
    ButtonSpec spec_;
    std::unique_ptr<Face> face_;
};

}  // namespace gui
