// The widget kit: creates themed widgets on the engine's display objects, keeps them by
// name, and owns the on-screen keyboard. One kit per app; it knows nothing of the app.
//
//   auto theme = gui::loadTheme(assetsDir, "theme_1");
//   gui::Kit kit(runtime, *theme.theme, {screenWidth, screenHeight, GUIScale});
//   kit.window({.name = "WIN_SETTINGS", .title = "Settings", .width = gui::Extent::units(600),
//               .height = gui::Extent::share(0.9), .fadeMs = 500, .onClose = closeSettings});
//   kit.button({.name = "BUT_RESET", .at = {.window = "WIN_SETTINGS"}, .caption = "Reset PIN",
//               .onRelease = resetPin});
//
// Sizes given to a widget are its outer size; its text and icons are drawn `scale` times
// the size given (the theme's own sizes are scaled the same way).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "gui/button.h"
#include "gui/check_box.h"
#include "gui/confirm.h"
#include "gui/icon_bar.h"
#include "gui/image_widget.h"
#include "gui/keyboard.h"
#include "gui/label.h"
#include "gui/list.h"
#include "gui/progress_bar.h"
#include "gui/slider.h"
#include "gui/text_box.h"
#include "gui/text_input.h"
#include "gui/text_layout.h"
#include "gui/theme.h"
#include "gui/widget.h"
#include "gui/window.h"

namespace gui {

struct Screen {
    double width = 1024, height = 768;  // the content area, landscape
    double scale = 1;                   // GUIScale
};

enum class Font { Regular, Bold, Icons };

class Kit {
public:
    Kit(engine::Runtime& runtime, Theme theme, Screen screen);
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // Each returns the new widget, or null when its Place names a window that does not
    // exist. A name already in use is freed first: the older widget is destroyed. A widget
    // without a name is called "<window>.<kind><n>" (the n-th widget of that kind in the
    // window, from 1), or "<kind><n>" outside any window.
    Window* window(WindowSpec desc);
    ConfirmDialog* confirm(ConfirmSpec desc);
    Button* button(ButtonSpec desc);
    Label* label(LabelSpec desc);
    CheckBox* checkBox(CheckBoxSpec desc);
    Slider* slider(SliderSpec desc);
    ProgressBar* progressBar(ProgressSpec desc);
    ImageWidget* image(ImageSpec desc);
    TextBox* textBox(TextBoxSpec desc);
    List* list(ListSpec desc);
    IconBar* iconBar(IconBarSpec desc);
    TextInput* textInput(TextInputSpec desc);

    Widget* find(const std::string& name) const;
    // The widget of that name when it is of kind W.
    template <class W>
    W* find(const std::string& name) const {
        Widget* w = find(name);
        return w && w->kind() == W::kKind ? static_cast<W*>(w) : nullptr;
    }
    [[nodiscard]] bool isShowing(const std::string& name) const;
    // Whether a modal window or confirm dialog shows.
    [[nodiscard]] bool modalShowing() const;
    // Destroys the widget and, for a window, every widget in it.
    void destroy(const std::string& name);
    void destroy(Widget& widget);
    // Every widget, in creation order.
    std::vector<Widget*> widgets() const;

    Keyboard& keyboard() { return *keyboard_; }
    const Keyboard& keyboard() const { return *keyboard_; }

    // The `widgets` and `keyboard` entries of the driver's dump.
    nlohmann::json describeWidgets() const;
    nlohmann::json describeKeyboard() const;

    engine::Runtime& runtime() { return rt_; }
    engine::Stage& stage() { return rt_.stage(); }
    const engine::Stage& stage() const { return rt_.stage(); }
    const Theme& theme() const { return theme_; }
    const Screen& screen() const { return screen_; }
    // A theme size in content units.
    double px(double themeUnits) const { return themeUnits * screen_.scale; }
    // A text style for text of the given size (before scaling).
    TextStyle text(Font font, double size) const;
    double measure(const TextStyle& style, const std::string& text) const;
    // Starts a fade of `object` from transparent over `ms`.
    void fadeIn(engine::DisplayObject& object, double ms);

private:
    template <class W, class Desc>
    W* make(Desc desc);
    [[nodiscard]] bool attach(std::shared_ptr<Widget> widget, const std::string& name, const Place& at);
    // "<window>.<kind><n>": n counts the widgets of that kind in the window.
    std::string numberedName(const Window* window, WidgetKind kind);
    Window* windowFor(const Place& at) const;

    engine::Runtime& rt_;
    Theme theme_;
    Screen screen_;
    std::vector<std::shared_ptr<Widget>> widgets_;
    std::map<std::string, int> counters_;  // "<window>.<kind>": the last number given
    std::unique_ptr<Keyboard> keyboard_;
};

}  // namespace gui
