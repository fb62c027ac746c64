#include "windows/help_window.h"

#include "editor/editor.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "windows/press.h"
#include "windows/store_settings.h"

namespace windows {

namespace {

constexpr const char* kWindow = kHelpWindow;

// The help pictures' size as shares of the window's content area, by the device's aspect
// ratio r (pixel height / pixel width): 98% x 98%; 80% high below 1.5; 90% wide above 2.1.
struct PictureShare {
    double width, height;
};

PictureShare helpPictureShare(double r) {
    if (r < 1.5) return {0.98, 0.8};
    if (r > 2.1) return {0.9, 0.98};
    return {0.98, 0.98};
}

void addPage(gui::Kit& kit, engine::Stage& stage, const char* name, const char* file, const gui::Box& box) {
    gui::ImageWidget* page = kit.image(
        {.name = name,
         .at = {.window = kWindow, .left = box.left, .top = box.top, .width = box.width, .height = box.height},
         .file = file});
    listenForPress(stage, *page, [page] { page->sendBehind(); });
}

// In the title bar, left of the close box, clear of both help pages' content.
void addShowAtStartup(editor::Editor& ed) {
    const char* caption = "Show at startup";
    const auto& m = ed.kit->theme().metrics;
    gui::Kit& kit = *ed.kit;
    double titleH = kit.px(m.titleHeight), pad = kit.px(m.padding);
    // Room for the box, the gap after it and the caption.
    double width =
        kit.px(m.checkSize) + kit.px(m.iconGap) * 2 + kit.measure(kit.text(gui::Font::Regular, m.textSize), caption);
    double right = kit.find<gui::Window>(kWindow)->width() - titleH - pad - kit.px(m.spacing);
    kit.checkBox(
        {.name = "CHK_1",
         .at = {.window = kWindow, .left = right - width, .top = -titleH - pad, .width = width, .height = titleH},
         .caption = caption,
         .checked = ed.settings.helpAtStartup(),
         .onChange = [&ed](bool on) {
             ed.settings.showHelp = on;
             storeSettings(ed);
         }});
}

}  // namespace

void showWindowHelp(editor::Editor& ed) {
    ed.modal.windowOpen = true;
    gui::Window* window = ed.kit->window({.name = kWindow,
                                          .title = "Korvalo - Getting Started",
                                          .width = gui::Extent::share(0.98),
                                          .height = gui::Extent::share(0.99),
                                          .fadeMs = 500,
                                          .onClose = [&ed] { closeWindowHelp(ed); }});
    PictureShare share = helpPictureShare(double(ed.device.pixelHeight()) / ed.device.pixelWidth());
    double w = share.width * window->contentWidth(), h = share.height * window->contentHeight();
    gui::Box pages{(window->contentWidth() - w) / 2, (window->contentHeight() - h) / 2, w, h};
    // The first page goes in last, so it lies on top.
    addPage(*ed.kit, ed.runtime.stage(), "stars2", "help2.jpg", pages);
    addPage(*ed.kit, ed.runtime.stage(), "stars", "help1.jpg", pages);
    addShowAtStartup(ed);
}

void closeWindowHelp(editor::Editor& ed) {
    storeSettings(ed);
    ed.kit->destroy(kWindow);
    ed.modal.releaseAllAfter(ed.runtime, 100);
}

}  // namespace windows
