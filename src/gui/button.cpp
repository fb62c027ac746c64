/*
 * Turns a ButtonSpec into a Face with a press listener on its surface. The spec holds the button's
 * state: label() derives the face's text and icon from it, and each setter changes the spec before
 * updating the face. The listener asks for the enabled flag through a callback, so setEnabled
 * needs no new listener.
 */
#include "gui/button.h"

#include <algorithm>

#include "gui/kit.h"
#include "gui/press.h"

namespace gui {

Button::Button(Kit& kit, ButtonSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

FaceLabel Button::label() const {
    return {.caption = spec_.caption,
            .glyph = spec_.icon ? kit_.theme().icon(spec_.icon) : "",
            .textSize = spec_.textSize,
            .color = spec_.textColor};
}

double Button::naturalWidth(double available) const { return std::min(available, Face::naturalWidth(kit_, label())); }

double Button::naturalHeight(double) const { return kit_.px(kit_.theme().metrics.buttonHeight); }

void Button::build() {
    face_ = std::make_unique<Face>(kit_, *root_, Box{0, 0, box_.width, box_.height}, neutralFace(kit_));
    face_->setLabel(label());
    face_->setEnabled(spec_.enabled);
    engine::Rect& surface = face_->surface();
    listen(surface, pressListener(kit_.stage(), surface,
                                  {.enabled = [this] { return spec_.enabled; },
                                   .down =
                                       [this] {
                                           if (spec_.onPress) spec_.onPress();
                                       },
                                   .up =
                                       [this] {
                                           // Checks enabled again, so a button disabled while
                                           // held, perhaps by its own onPress, does not call
                                           // onRelease.
                                           if (spec_.enabled && spec_.onRelease) spec_.onRelease();
                                       },
                                   .look = [this](bool pressed) { face_->setPressed(pressed); }}));
}

// Needs build() to have made face_. The label is centred again in the existing box; the button's
// width stays as it was.
void Button::setCaption(const std::string& caption) {
    spec_.caption = caption;
    face_->setLabel(label());
}

void Button::setEnabled(bool enabled) {
    spec_.enabled = enabled;
    face_->setEnabled(enabled);
}

void Button::describeInto(nlohmann::json& out) const {
    out["caption"] = spec_.caption;
    out["enabled"] = spec_.enabled;
}

}  // namespace gui
