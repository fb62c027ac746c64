/*
 * Lays out a dialog from top to bottom inside a WindowFrame: caption lines, a gap, then a centred
 * row of buttons. The running offset `top` carries each part's position to the next and finally
 * gives the panel its height. Each button's listener passes its number to the spec's handlers, and
 * a release ends by destroying the dialog.
 */
#include "gui/confirm.h"

#include <algorithm>

#include "gui/draw.h"
#include "gui/kit.h"
#include "gui/press.h"

namespace gui {

ConfirmDialog::ConfirmDialog(Kit& kit, ConfirmSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

void ConfirmDialog::build() {
    const auto& m = kit_.theme().metrics;
    frame_ = std::make_unique<WindowFrame>(kit_, *root_, spec_.title, spec_.widthShare * kit_.screen().width, false);
    double width = frame_->contentWidth();

    TextStyle style = kit_.text(Font::Regular, m.textSize + 1);
    double lineH = style.size * 1.4, top = 0;
    for (const auto& line : layoutLines(style, spec_.caption, width)) {
        auto* t = addText(frame_->content(), style, line, kit_.theme().colors.text);
        placeText(*t, engine::Align::Center, 0, width, top + lineH / 2);
        top += lineH;
    }
    top += kit_.px(m.spacing) * 1.5;
    addButtons(top);
    // Set last, because the height depends on how many lines the caption wrapped into. A button
    // row's height is included even when there are no buttons.
    frame_->setHeight(frame_->chromeHeight() + top + kit_.px(m.buttonHeight));
    if (spec_.fadeMs > 0) kit_.fadeIn(*root_, spec_.fadeMs);
}

void ConfirmDialog::addButtons(double top) {
    const auto& m = kit_.theme().metrics;
    int n = buttonCount();
    if (n == 0) return;
    double gap = kit_.px(m.spacing), available = frame_->contentWidth();
    double widest = 0;
    std::vector<FaceLabel> labels;
    for (const auto& b : spec_.buttons) {
        labels.push_back({.caption = b.caption, .glyph = b.icon ? kit_.theme().icon(b.icon) : ""});
        widest = std::max(widest, Face::naturalWidth(kit_, labels.back()));
    }
    // All buttons share one width: the widest label plus a fifth, or an equal share of the row if
    // that is less. With 400 available, a gap of 10, two buttons and a widest label of 100, w is
    // min(120, 195) = 120 and left is 75, so the second button starts at 205.
    double w = std::min(widest * 1.2, (available - (n - 1) * gap) / n);
    double left = (available - (n * w + (n - 1) * gap)) / 2;
    for (int k = 1; k <= n; ++k) {
        Box box{left + (k - 1) * (w + gap), top, w, kit_.px(m.buttonHeight)};
        auto face = std::make_unique<Face>(kit_, frame_->content(), box, k == 1 ? accentFace(kit_) : neutralFace(kit_));
        face->setLabel(labels[k - 1]);
        // The listener keeps this plain pointer. It stays valid after the move into faces_, since
        // the Face itself does not change address.
        Face* f = face.get();
        listen(f->surface(), pressListener(kit_.stage(), f->surface(),
                                           {.down =
                                                [this, k] {
                                                    if (spec_.onPress) spec_.onPress(k);
                                                },
                                            .up =
                                                [this, k] {
                                                    // The dialog may already have been destroyed while
                                                    // the button was held, for instance by onPress; then
                                                    // neither the handler nor a second destroy runs.
                                                    if (!alive()) return;
                                                    if (spec_.onRelease) spec_.onRelease(k);
                                                    kit_.destroy(*this);
                                                },
                                            .look = [f](bool pressed) { f->setPressed(pressed); }}));
        faces_.push_back(std::move(face));
    }
}

Box ConfirmDialog::frame() const {
    const engine::Group& panel = frame_->panel();
    return {panel.x, panel.y, frame_->width(), frame_->height()};
}

// faces_ is filled in button order, so button k is at k - 1. The surface's x and y are its centre
// in its parent's coordinates, hence the conversion.
std::optional<Point> ConfirmDialog::buttonPoint(int k) const {
    if (k < 1 || k > buttonCount()) return std::nullopt;
    const engine::Rect& s = faces_[k - 1]->surface();
    double x = s.x, y = s.y;
    s.parentToContent(x, y);
    return Point{x, y};
}

void ConfirmDialog::describeInto(nlohmann::json& out) const {
    out["title"] = spec_.title;
    out["caption"] = spec_.caption;
    auto captions = nlohmann::json::array();
    for (const auto& b : spec_.buttons) captions.push_back(b.caption);
    out["buttons"] = captions;
}

}  // namespace gui
