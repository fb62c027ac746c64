/*
 * Builds the on-screen keyboard once, hidden in the stage's overlay, and shows it for one target
 * field at a time. Taps go through press and physical keys through onKeyEvent; both lead to the
 * target's caret edits, which run its changed handler. That handler may close the keyboard in the
 * middle of the work, so press and type check open_ on entry. target_ is a bare pointer that hide
 * clears, and widgetGone keeps it from outliving its field.
 */
#include "gui/keyboard.h"

#include <cctype>

#include "gui/draw.h"
#include "gui/keyboard_layout.h"
#include "gui/kit.h"
#include "gui/press.h"
#include "gui/utf8.h"

namespace gui {

namespace {

// Only single-byte letters count, so the shift leaves multi-byte characters alone; the cast is
// needed because isalpha is undefined for negative char values.
bool isLetter(const std::string& s) { return s.size() == 1 && std::isalpha((unsigned char)s[0]); }

std::string upper(const std::string& s) { return std::string(1, char(std::toupper((unsigned char)s[0]))); }

}  // namespace

Keyboard::Keyboard(Kit& kit) : kit_(kit), root_(std::make_shared<engine::Group>()) {
    root_->name = "keyboard";
    root_->visible = false;
    kit.stage().overlay().insert(root_);
    build();
}

// The timers and the key listener capture this, so they must go before the object does; the
// overlay was given root_ too, so it is taken out explicitly.
Keyboard::~Keyboard() {
    stopRepeat();
    if (keyListener_) kit_.stage().removeKeyListener(*keyListener_);
    root_->removeSelf();
}

Box Keyboard::area() const {
    const Screen& s = kit_.screen();
    return {0, s.height / 2, s.width, s.height / 2};
}

void Keyboard::build() {
    const auto& m = kit_.theme().metrics;
    const Screen& s = kit_.screen();
    // Everything outside the keyboard: the first touch there closes it, the rest of that
    // touch is swallowed.
    auto* catcher = addSurface(*root_, {-s.width, -s.height, 3 * s.width, 3 * s.height});
    // The touch focus is taken before close hides the catcher, so that later phases of the same
    // touch still come here and the focus is released at its end.
    catcher->setTouchListener([this, catcher](const engine::TouchEvent& e) {
        if (e.phase == engine::Phase::Began) {
            kit_.stage().setFocus(catcher, e.id);
            close();
        } else if (e.phase != engine::Phase::Moved) {
            kit_.stage().releaseFocus(e.id);
        }
        return true;
    });

    Box a = area();
    panel_ = root_->add<engine::Group>();
    panel_->y = a.top;
    addRect(*panel_, {0, -kit_.px(m.shadowOffset) * 2, a.width, kit_.px(m.shadowOffset) * 2},
            kit_.theme().colors.shadow);
    auto* back = addRect(*panel_, {0, 0, a.width, a.height + s.height}, kit_.theme().colors.keyboard);
    // Stops touches in the gaps between keys from reaching the catcher behind, which would close
    // the keyboard.
    back->setTouchListener([](const engine::TouchEvent&) { return true; });
    addRect(*panel_, {0, 0, a.width, kit_.px(m.border)}, kit_.theme().colors.barLine);

    const auto& rows = keyboardRows();
    double gap = kit_.px(m.keyGap), pad = gap * 1.5;
    // Ten one-unit keys and nine gaps fill a row between the pads. For width 1000 and gap 10, pad
    // is 15 and unit 88; a two-unit key is then 186 wide, as much as two keys with the gap between
    // them. Rows with fewer units are centred.
    double unit = (a.width - 2 * pad - 9 * gap) / 10;
    double rowH = (a.height - 2 * pad - double(rows.size() - 1) * gap) / double(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        double units = 0;
        for (const auto& k : rows[r]) units += k.units;
        double rowWidth = units * unit + (units - 1) * gap;
        double x = (a.width - rowWidth) / 2;
        for (const auto& k : rows[r]) {
            double w = k.units * unit + (k.units - 1) * gap;
            addKey(k.id, {x, pad + double(r) * (rowH + gap), w, rowH});
            x += w + gap;
        }
    }
    relabel();
}

void Keyboard::addKey(const std::string& id, Box box) {
    const auto& c = kit_.theme().colors;
    FaceStyle style{c.keyTop,
                    c.keyBottom,
                    c.accent,
                    c.accentBottom,
                    c.buttonBorder,
                    c.text,
                    kit_.px(kit_.theme().metrics.keyRadius)};
    if (id == "OK")
        style = accentFace(kit_);
    else if (isFunctionKey(id))
        style = {c.keySpecialTop, c.keySpecialBottom, c.accent, c.accentBottom, c.buttonBorder, c.text, style.radius};
    auto face = std::make_unique<Face>(kit_, *panel_, box, style);
    Face* f = face.get();
    engine::Rect& surface = f->surface();
    // DEL acts once at touch down and then starts repeating. SHIFT keeps its pressed look for as
    // long as shifted_ holds, not only while touched.
    surface.setTouchListener(pressListener(
        kit_.stage(), surface,
        {.down =
             [this, id] {
                 press(id);
                 if (id == "DEL") startRepeat();
             },
         .end =
             [this, id] {
                 if (id == "DEL") stopRepeat();
             },
         .look = [this, f, id](bool pressed) { f->setPressed(pressed || (id == "SHIFT" && shifted_)); }}));
    keys_.push_back({id, std::move(face)});
}

// Must run after each change of shifted_. Only the captions change with it; key.id stays the same,
// and press, keyPoint and keysFor go by the id.
void Keyboard::relabel() {
    const auto& m = kit_.theme().metrics;
    for (auto& key : keys_) {
        FaceLabel label{.caption = key.id, .textSize = m.keyTextSize, .bold = false};
        if (key.id == "SHIFT") {
            label = {.glyph = kit_.theme().glyph("shift"), .textSize = m.keyTextSize};
            key.face->setPressed(shifted_);
        } else if (key.id == " ") {
            label = {.caption = "space",
                     .textSize = m.keyTextSize * 0.8,
                     .bold = false,
                     .color = kit_.theme().colors.textMuted};
        } else if (isFunctionKey(key.id)) {
            label.textSize = m.keyTextSize * 0.8;
            label.bold = true;
        } else if (shifted_ && isLetter(key.id)) {
            label.caption = upper(key.id);
        }
        key.face->setLabel(label);
    }
}

void Keyboard::show() {
    open_ = true;
    shifted_ = false;
    relabel();
    root_->visible = true;
    root_->toFront();
    keyListener_ = kit_.stage().addKeyListener([this](const engine::KeyEvent& e) { return onKeyEvent(e); });
}

void Keyboard::hide() {
    open_ = false;
    root_->visible = false;
    stopRepeat();
    if (keyListener_) kit_.stage().removeKeyListener(*keyListener_);
    keyListener_.reset();
    target_ = nullptr;
}

void Keyboard::openOn(EditableText& field) {
    if (open_ && target_ == &field) return;
    // Finishes the field edited before, handlers included, while target_ and textAtOpen_ still
    // belong to it.
    close();
    show();
    target_ = &field;
    textAtOpen_ = field.text();
    field.caret_ = utf8::count(field.text());
    field.setFocused(true);
    field.keyboardOpened();
}

void Keyboard::close() {
    if (!open_) return;
    EditableText* field = target_;
    // Clears open_ and target_ before any handler runs, so a handler that calls close again
    // returns at once.
    hide();
    if (!field) return;
    // The edit below runs changed, which may drop the field's last other owner; keep holds the
    // object until the alive check is done.
    auto keep = field->shared_from_this();
    field->setFocused(false);
    if (field->rules_.restoresEmptied && field->text().empty() && !textAtOpen_.empty())
        field->edit(textAtOpen_, utf8::count(textAtOpen_));
    if (field->alive()) field->keyboardClosed();
}

// Calls hide and not close, since close would take shared_from_this and run handlers on a widget
// that is being destroyed.
void Keyboard::widgetGone(const Widget& widget) {
    if (open_ && &widget == target_) hide();
}

void Keyboard::press(const std::string& id) {
    if (!open_) return;
    if (id == "OK") {
        close();
    } else if (id == "SHIFT") {
        shifted_ = !shifted_;
        relabel();
    } else if (isFunctionKey(id)) {
        editField(id);
    } else {
        typeKey(id);
    }
}

void Keyboard::typeKey(const std::string& id) {
    // The capital is worked out before the shift is cleared. Any character key uses up the shift,
    // even a digit: SHIFT, "1", "a" types "1a".
    std::string character = shifted_ && isLetter(id) ? upper(id) : id;
    if (shifted_) {
        shifted_ = false;
        relabel();
    }
    type(character);
}

void Keyboard::type(const std::string& character) {
    // onKeyEvent may type several characters in a row, and the change handler of one may close the
    // keyboard and clear target_ before the next.
    if (!open_) return;
    if (target_->accepts(character)) target_->insertAtCaret(character);
}

void Keyboard::editField(const std::string& id) {
    std::string text = target_->text();
    if (id == "ENTER" && target_->rules_.breaksLines) {
        target_->insertAtCaret("|");
    } else if (id == "ENTER") {
        close();
    } else if (id == "DEL") {
        target_->deleteBeforeCaret();
    } else if (id == "CLEAR" && !text.empty()) {
        target_->edit("", 0);
    }
}

void Keyboard::startRepeat() {
    stopRepeat();
    engine::Runtime& rt = kit_.runtime();
    repeatDelay_ = rt.after(kRepeatDelayMs, [this, &rt] {
        repeatDelay_ = 0;
        repeat_ = rt.every(kRepeatMs, 0, [this](const engine::TimerEvent&) { press("DEL"); });
    });
}

// Cancels both timers, since the finger may lift before the delay ends or once the repeat is
// running.
void Keyboard::stopRepeat() {
    kit_.runtime().cancel(repeatDelay_);
    kit_.runtime().cancel(repeat_);
}

// The keys that edit a field without typing: the caret keys, Delete, and the clipboard's.
bool Keyboard::editFieldByKey(const engine::KeyEvent& e) {
    using Move = EditableText::CaretMove;
    static const std::map<std::string, Move> moves = {
        {"left", Move::Left}, {"right", Move::Right}, {"home", Move::Home}, {"end", Move::End}};
    // Every Ctrl combination ends here, so Ctrl with "left" moves no caret. A paste is filtered by
    // pastable, then cut by insertAtCaret to the room left, and counts as one edit.
    if (e.ctrl) {
        if (e.name == "v") target_->insertAtCaret(target_->pastable(kit_.runtime().clipboard().text()));
        if (e.name == "c") kit_.runtime().clipboard().setText(target_->text());
        return true;
    }
    if (auto it = moves.find(e.name); it != moves.end()) {
        target_->moveCaret(it->second);
        return true;
    }
    if (e.name == "delete") {
        target_->deleteAfterCaret();
        return true;
    }
    return false;
}

bool Keyboard::onKeyEvent(const engine::KeyEvent& e) {
    if (!open_) return false;
    if (e.phase != "down") return true;
    if (editFieldByKey(e)) return true;
    if (e.ctrl) return true;  // a shortcut types nothing
    if (e.name == "escape" || e.name == "back")
        close();
    else if (e.name == "deleteBack")
        press("DEL");
    else if (e.name == "enter")
        press("ENTER");
    else
        for (const auto& character : utf8::split(e.text)) type(character);
    return true;
}

std::vector<std::string> Keyboard::keysFor(const std::string& character) const {
    std::string id = character;
    bool wantUpper = isLetter(character) && std::isupper((unsigned char)character[0]);
    if (isLetter(character)) id = std::string(1, char(std::tolower((unsigned char)character[0])));
    if (isFunctionKey(id) || !keyPoint(id)) return {};
    // The shift must match the letter: "A" unshifted gives SHIFT then "a", and "a" while shifted
    // also gives SHIFT first, which turns it off. Digits ignore the shift.
    if (isLetter(id) && wantUpper != shifted_) return {"SHIFT", id};
    return {id};
}

std::optional<Point> Keyboard::keyPoint(const std::string& id) const {
    for (const auto& key : keys_)
        if (key.id == id) {
            const engine::Rect& s = key.face->surface();
            // These start as the key's centre within its parent; parentToContent converts them in
            // place.
            double x = s.x, y = s.y;
            s.parentToContent(x, y);
            return Point{x, y};
        }
    return std::nullopt;
}

}  // namespace gui
