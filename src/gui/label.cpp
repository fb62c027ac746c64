/*
 * Draws a caption as wrapped lines, on a bordered strip if asked. build draws the strip once and
 * gives the text a group of its own, so setCaption replaces only the lines. The box is not
 * measured again then: a longer caption keeps the height settled when the label was created.
 */
#include "gui/label.h"

#include "gui/draw.h"
#include "gui/kit.h"

namespace gui {

Label::Label(Kit& kit, LabelSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

TextStyle Label::style() const {
    double size = spec_.textSize > 0 ? spec_.textSize : kit_.theme().metrics.textSize;
    return kit_.text(spec_.bold ? Font::Bold : Font::Regular, size);
}

double Label::inset() const { return spec_.border ? kit_.px(kit_.theme().metrics.padding) : 0; }

// Wraps at the same inner width as drawCaption, so the lines counted are the lines drawn. An empty
// caption still takes one line. Three lines of 20 with an inset of 8 make 68.
double Label::naturalHeight(double width) const {
    auto lines = layoutLines(style(), spec_.caption, width - 2 * inset());
    return double(std::max<size_t>(1, lines.size())) * lineHeight(style()) + inset();
}

void Label::build() {
    if (spec_.border) {
        const auto& c = kit_.theme().colors;
        double shadow = kit_.px(kit_.theme().metrics.shadowOffset);
        Box box{0, 0, box_.width, box_.height};
        addRect(*root_, {0, shadow, box_.width, box_.height}, c.shadow);
        addGradient(*root_, box, c.stripTop, c.stripBottom);
        double line = kit_.px(kit_.theme().metrics.border);
        addRect(*root_, {0, 0, box_.width, line}, mix(c.stripTop, {1, 1, 1, 1}, 0.15));
        addRect(*root_, {0, box_.height - line, box_.width, line}, c.titleLine);
    }
    lines_ = root_->add<engine::Group>();
    drawCaption();
}

void Label::drawCaption() {
    // The group exists only after build, so setCaption must not run before it.
    lines_->removeAll();
    Box inner{inset(), 0, box_.width - 2 * inset(), box_.height};
    addLines(*lines_, style(), spec_.caption, spec_.textColor.value_or(kit_.theme().colors.text), spec_.align, inner);
}

void Label::setCaption(const std::string& caption) {
    spec_.caption = caption;
    drawCaption();
}

void Label::describeInto(nlohmann::json& out) const { out["caption"] = spec_.caption; }

}  // namespace gui
