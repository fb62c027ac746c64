/*
 * Maps whole numbers to positions along a track and back, and lets one finger at a time drag the
 * thumb. A touch goes through moveTo(), which turns its x into a value, stores it, redraws with
 * showValue() and then reports a change. setValue() takes the same path without the report. The
 * track is inset by the thumb's radius at both ends, so the thumb stays within the widget's width.
 */
#include "gui/slider.h"

#include <algorithm>
#include <cmath>

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

Slider::Slider(Kit& kit, SliderSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {
    // A max below min is raised to min, because std::clamp needs its bounds in order.
    spec_.max = std::max(spec_.min, spec_.max);
    spec_.value = std::clamp(spec_.value, spec_.min, spec_.max);
}

double Slider::naturalHeight(double) const { return kit_.px(kit_.theme().metrics.sliderHeight); }

double Slider::trackLeft() const { return kit_.px(kit_.theme().metrics.thumbRadius); }
// At least 1, since valueAt() divides by it.
double Slider::trackWidth() const { return std::max(1.0, box_.width - 2 * trackLeft()); }

double Slider::xFor(double value) const {
    // With min equal to max the span is 0, and the thumb rests at the left end instead of dividing
    // by zero.
    double span = spec_.max - spec_.min;
    return trackLeft() + (span > 0 ? (value - spec_.min) / span : 0) * trackWidth();
}

// The inverse of xFor(), rounded to the nearest step. For 0 to 100 on a track that starts at 12
// and is 200 wide, x = 62 gives 0.25 and so 25. A finger past either end gives min or max.
int Slider::valueAt(double localX) const {
    double f = (localX - trackLeft()) / trackWidth();
    int v = spec_.min + int(std::lround(f * (spec_.max - spec_.min)));
    return std::clamp(v, spec_.min, spec_.max);
}

Point Slider::pointFor(double value) const { return toContent(xFor(value), box_.height / 2); }

void Slider::build() {
    const auto& m = kit_.theme().metrics;
    const auto& c = kit_.theme().colors;
    double trackH = kit_.px(m.trackHeight), cy = box_.height / 2;
    addRect(*root_, {trackLeft(), cy - trackH / 2, trackWidth(), trackH}, c.track, trackH / 2);
    fill_ = addRect(*root_, {trackLeft(), cy - trackH / 2, 0, trackH}, c.accent, trackH / 2);
    thumbShadow_ = root_->add<engine::Circle>(kit_.px(m.thumbRadius));
    thumbShadow_->fill = c.shadow;
    thumb_ = root_->add<engine::Circle>(kit_.px(m.thumbRadius));
    thumb_->fill = c.thumb;
    thumb_->stroke = c.accent;
    thumb_->strokeWidth = kit_.px(2);

    bubble_ = root_->add<engine::Group>();
    bubble_->visible = false;
    bubbleBack_ = addRect(*bubble_, {}, c.bubble, kit_.px(8));
    bubbleText_ = addText(*bubble_, kit_.text(Font::Bold, m.bubbleTextSize), "", c.text);

    auto* surface = addSurface(*root_, {0, 0, box_.width, box_.height});
    listen(*surface, [this, surface](const engine::TouchEvent& e) {
        using engine::Phase;
        if (e.phase == Phase::Began) {
            // A second finger is swallowed while the first one holds the slider.
            if (touch_ && *touch_ != e.id) return true;
            touch_ = e.id;
            kit_.stage().setFocus(surface, e.id);
        } else if (touch_ != e.id) {
            // Also drops events that arrive when no touch is held, as an empty touch_ equals no
            // id.
            return true;
        }
        if (e.phase == Phase::Ended || e.phase == Phase::Cancelled) {
            touch_.reset();
            kit_.stage().releaseFocus(e.id);
        }
        // touch_ is already cleared when the touch ends, so this hides the bubble then. The last
        // position still sets the value, after a cancelled touch too.
        bubble_->visible = touch_.has_value();
        moveTo(e.x);
        return true;
    });
    showValue();
}

void Slider::moveTo(double contentX) {
    Point origin = toContent(0, 0);
    int v = valueAt(contentX - origin.x);
    bool changed = v != spec_.value;
    // Stored and shown before onChange runs, so a callback that reads value() gets the new one.
    spec_.value = v;
    showValue();
    if (changed && spec_.onChange) spec_.onChange(v);
}

void Slider::showValue() {
    double x = xFor(spec_.value), cy = box_.height / 2;
    // The fill's y is its centre, so its top is found from half its height; only the width really
    // changes here.
    setBox(*fill_, {trackLeft(), fill_->y - fill_->height / 2, x - trackLeft(), fill_->height});
    fill_->visible = x > trackLeft();
    thumb_->x = thumbShadow_->x = x;
    thumb_->y = cy;
    thumbShadow_->y = cy + kit_.px(2);

    // Set before the bubble is sized, because the box is measured from the new text.
    setText(*bubbleText_, kit_.text(Font::Bold, kit_.theme().metrics.bubbleTextSize),
            spec_.bubblePrefix + std::to_string(spec_.value));
    double pad = kit_.px(10), w = bubbleText_->width + 2 * pad, h = bubbleText_->height + pad;
    double bottom = cy - thumb_->radius - kit_.px(8);
    setBox(*bubbleBack_, {x - w / 2, bottom - h, w, h});
    bubbleText_->x = x;
    bubbleText_->y = bottom - h / 2;
}

void Slider::setValue(int value) {
    spec_.value = std::clamp(value, spec_.min, spec_.max);
    showValue();
}

bool Slider::bubbleShown() const { return bubble_->visible; }

void Slider::describeInto(nlohmann::json& out) const {
    out["value"] = spec_.value;
    out["min"] = spec_.min;
    out["max"] = spec_.max;
}

}  // namespace gui
