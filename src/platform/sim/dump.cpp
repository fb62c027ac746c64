/*
 * Describes the running app as one JSON object, for scripts and tests to read. dumpState walks a
 * fixed table of names and functions, and each function reads its part of the state through the
 * Driver and returns a value. No frame is run on the way, so all parts show the same moment of
 * virtual time. Absent things mostly come out as null, though `objects` leaves them out
 * altogether, and the small helpers at the top decide how numbers, flags and zeros are written.
 */
#include "platform/sim/dump.h"
#include "editor/editor.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/context.h"
#include "export/exports.h"
#include "gui/kit.h"
#include "platform/sim/driver.h"

namespace sim {

using nlohmann::json;

namespace {

// Whole numbers as integers, so a dump reads 2000 and not 2000.0.
json number(double v) {
    // 2.5 stays a fraction. The 1e15 limit keeps the cast within range of long long, and infinity
    // and NaN fail the test, so they are passed on as doubles, which the JSON library writes as
    // null.
    return std::floor(v) == v && std::abs(v) < 1e15 ? json(static_cast<long long>(v)) : json(v);
}

// False comes out as null, so a reader must not compare the value with false.
json trueOrNull(bool v) { return v ? json(true) : json(nullptr); }

json systemBars(services::SystemBars bars) {
    switch (bars) {
        case services::SystemBars::Immersive: return "immersive";
        case services::SystemBars::LowProfile: return "lowProfile";
        // Any other value, such as bars shown as usual, has no name here and gives null.
        default: return nullptr;
    }
}

// Flags are written in two ways here: isTablet is true or null, while isDebug, statusBarHidden and
// idleTimerDisabled keep the value they have in the context.
json screen(Driver& d) {
    const app::Context& c = d.context();
    return {{"screenWidth", c.screen.width()},   {"screenHeight", c.screen.height()},
            {"xCoord50", number(c.screen.centreX())}, {"yCoord50", number(c.screen.centreY())},
            {"isTablet", trueOrNull(c.screen.isTablet)}, {"GUIScale", c.screen.guiScale()},
            {"theme", c.theme},               {"isDebug", c.isDebug},
            {"systemBars", systemBars(c.systemBars)}, {"statusBarHidden", c.statusBarHidden},
            {"idleTimerDisabled", c.idleTimerDisabled}};
}

json scene(Driver& d) {
    const std::string& s = d.runtime().scenes().current();
    // An empty name means there is no current scene.
    return s.empty() ? json(nullptr) : json(s);
}

json slotValue(const model::Slot& s) {
    if (s.isNumber()) return number(s.num());
    if (s.isBoolean()) return s.isTrue();
    // A slot that is neither a number nor a boolean still yields a value, so later slots keep
    // their place in the frame's array.
    return nullptr;
}

// Goes out under the key `players`: one inner array for each frame of the play, in order, with the
// slots as stored. The players' own positions are under `team`.
json frames(Driver& d) {
    json out = json::array();
    for (const model::Frame& f : d.context().play.frames) {
        json frame = json::array();
        for (const model::Slot& s : f.slots) frame.push_back(slotValue(s));
        out.push_back(std::move(frame));
    }
    return out;
}

// For fields where 0 stands for none: 3 is written as 3, and 0 as null.
json orNull(int v) { return v ? json(v) : json(nullptr); }

json state(Driver& d) {
    const app::Context& c = d.context();
    const engine::Timers& timers = d.runtime().timers();
    // The keys are the names scripts read and often differ from the fields behind them, so
    // renaming a field must leave its key alone. Only three numbers go through orNull; others,
    // such as lastplayertouchedwithball, are written even when 0. Both timer entries tell whether
    // the timer is running now: timer1 first rules out the id 0, and timer2 is false without a
    // flight, whatever flightTimer holds.
    return {{"placeflag", c.editor.inPlaceMode},
            {"scribble", c.editor.drawingOn},
            {"ballinmotion", c.editor.flight.has_value()},
            {"tick", c.play.currentFrame},
            {"playerwithfocus", orNull(c.editor.focusedPlayer)},
            {"lastplayertouchedwithball", c.editor.lastBallCarrier},
            {"balltotal", c.play.ballsInPlay},
            {"pylons", c.play.pylonsShown},
            {"block", c.editor.block},
            {"playerdown", c.editor.pressedPlayer},
            {"touchtimer", c.editor.pressFrames},
            {"moving", c.editor.moving},
            {"oldx", number(c.editor.lastX)},
            {"oldy", number(c.editor.lastY)},
            {"startx", number(c.editor.dragStartX)},
            {"starty", number(c.editor.dragStartY)},
            {"pass", c.editor.lastFlightWasPass},
            {"playbook", c.catalogue.playbook},
            {"formationList", c.editor.formationList},
            {"listPos", orNull(c.editor.listPos)},
            {"itemNum", orNull(c.editor.itemNum)},
            {"formationIndex", c.editor.formationIndex},
            {"playName", c.editor.playName},
            {"saveName", c.editor.saveName},
            {"fileName", c.editor.fileName},
            {"playDescription", c.play.description},
            {"downloadFile", c.sharing.state.downloadFile},
            {"privateplays", c.sharing.state.teamPlaysOnly},
            {"windowopen", c.modal.windowOpen},
            {"showwindow", c.modal.windowOpening},
            {"menupressed", c.modal.menuPressed},
            {"timer1", c.editor.playbackTimer != 0 && timers.isRunning(c.editor.playbackTimer)},
            {"timer2", c.editor.flight && timers.isRunning(c.editor.flightTimer)}};
}

json team(Driver& d) {
    // Hidden players are listed too, with visible false. Here `frame` is the player's look, not a
    // frame of the play.
    json out = json::array();
    for (const model::Player& p : d.context().play.players)
        out.push_back({{"index", p.index}, {"x", number(p.x)}, {"y", number(p.y)}, {"image", p.image},
                       {"frame", p.look}, {"visible", p.visible}, {"hasball", p.carriedBall}});
    return out;
}

json balls(Driver& d) {
    json out = json::array();
    const app::Context& c = d.context();
    // Each ball's index also picks its entry in ballGestures, so it must be a valid position
    // there; a negative one would turn into a huge size_t.
    for (const model::Ball& b : c.play.balls)
        out.push_back({{"index", b.index}, {"x", number(b.x)}, {"y", number(b.y)}, {"visible", b.visible},
                       {"owner", b.owner}, {"rotation", number(b.rotation)},
                       {"gestures", c.editor.ballGestures[size_t(b.index)]}});
    return out;
}

json pylons(Driver& d) {
    json out = json::array();
    // Lists the pylons one by one, shown or not; the `pylons` entry inside `state` is pylonsShown
    // instead.
    for (const model::Pylon& p : d.context().play.pylons)
        out.push_back({{"index", p.index}, {"x", number(p.x)}, {"y", number(p.y)}, {"visible", p.visible}});
    return out;
}

json settings(Driver& d) { return json(d.context().settings.toJson()); }

json bar(Driver& d) {
    const gui::IconBar* menu = d.context().editor.commandBar;
    // Without a command bar the whole entry is null, not an object with no slots.
    if (!menu) return nullptr;
    json slots = json::array();
    // The bar counts its slots from 1 and the JSON array from 0, so slot 1 is at index 0.
    for (int n = 1; n <= menu->slotCount(); ++n) slots.push_back({{"icon", menu->icon(n)}, {"enabled", menu->enabled(n)}});
    return {{"slots", slots}, {"buttonDown", menu->buttonDown().toJson()}, {"alpha", number(menu->alpha())}};
}

json objectEntry(const engine::DisplayObject& o) {
    return {{"visible", o.visible},        {"x", number(o.x)},           {"y", number(o.y)},
            {"width", number(o.width)},    {"height", number(o.height)}, {"rotation", number(o.rotation)}};
}

// Gives a widget the same keys as objectEntry, plus its caption. The box is kept by its top left
// corner and written by its centre: left 100 and width 40 give x 120. The rotation is fixed at 0.
json widgetEntry(const gui::Widget& w, const std::string& caption) {
    const gui::Box& b = w.box();
    return {{"visible", w.visible()},
            {"x", number(b.left + b.width / 2)},
            {"y", number(b.top + b.height / 2)},
            {"width", number(b.width)},
            {"height", number(b.height)},
            {"rotation", 0},
            {"caption", caption}};
}

json objects(Driver& d) {
    const app::Context& c = d.context();
    // Keyed by name, so of two arrows with the same name the later one would replace the earlier.
    // What does not exist at the moment has no key, so a reader must look for the key before using
    // its value.
    json out = json::object();
    if (c.editor.rink) out["court2"] = objectEntry(*c.editor.rink);
    for (const engine::Image* a : c.editor.arrows.all())
        if (a) out[a->name] = objectEntry(*a);
    if (auto* b = c.kit->find<gui::Button>("BUT_OK")) out["BUT_OK"] = widgetEntry(*b, b->caption());
    for (const char* name : {"playname", "lblBack"})
        if (auto* l = c.kit->find<gui::Label>(name)) out[name] = widgetEntry(*l, l->caption());
    return out;
}

const char* lineKind(view::DrawnLine::Kind kind) {
    switch (kind) {
        case view::DrawnLine::Kind::Dot: return "dot";
        case view::DrawnLine::Kind::Segment: return "segment";
        case view::DrawnLine::Kind::Arm: return "arm";
        case view::DrawnLine::Kind::Stroke: return "stroke";
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // when a new kind is not handled.
    return "";
}

json lines(Driver& d) {
    const app::Context& c = d.context();
    json out = json::array();
    for (const view::DrawnLine& l : c.editor.view.drawnLines) {
        // Compares the direct parent only: an object nested deeper inside lineLayer would count as
        // `top`. shownBy is followed without a test, so each drawn line must have one.
        bool inLinegroup = l.shownBy->parent() == c.editor.view.lineLayer;
        out.push_back({{"kind", lineKind(l.kind)}, {"x1", number(l.x1)}, {"y1", number(l.y1)}, {"x2", number(l.x2)},
                       {"y2", number(l.y2)}, {"layer", inLinegroup ? "linegroup" : "top"}});
    }
    return out;
}

json requests(Driver& d) {
    json out = json::array();
    // Read from the recording layer the app was given for its HTTP, not from the app's own state.
    for (const platform::SentRequest& r : d.http().requests())
        out.push_back({{"method", r.method}, {"url", r.url}, {"bytes", r.bytes}});
    return out;
}

json alerts(Driver& d) {
    json out = json::array();
    // The same list whose buttons the `alert` command presses.
    for (const services::NativeAlert& a : d.context().nativeAlerts.showing())
        out.push_back({{"title", a.title}, {"message", a.message}, {"buttons", a.buttons}});
    return out;
}

json ratingPopup(Driver& d) {
    const SimDevice& device = d.device();
    // The flag decides, not the content, so a popup that was shown is written even if its value is
    // empty.
    return device.ratingPopupShown ? json(device.ratingPopup) : json(nullptr);
}

using KeyFn = std::function<json(Driver&)>;

// Built at the first call and shared by all drivers, which works because a row holds no Driver and
// is handed one when called. A new entry in the dump needs just a row here; its name must be
// unique, or the later row overwrites the earlier in dumpState.
const std::vector<std::pair<const char*, KeyFn>>& keys() {
    static const std::vector<std::pair<const char*, KeyFn>> table = {
        {"time", [](Driver& d) { return number(d.time()); }},
        {"frame", [](Driver& d) { return json(d.frameCount()); }},
        {"scene", scene},
        {"exited", [](Driver& d) { return json(d.context().exited); }},
        {"screen", screen},
        {"state", state},
        {"players", frames},
        {"team", team},
        {"balls", balls},
        {"pylons", pylons},
        {"settings", settings},
        {"bar", bar},
        {"objects", objects},
        {"lines", lines},
        {"widgets", [](Driver& d) { return d.context().kit->describeWidgets(); }},
        {"keyboard", [](Driver& d) { return d.context().kit->describeKeyboard(); }},
        {"alerts", alerts},
        {"photos", [](Driver& d) { return json(d.context().editor.photos); }},
        {"videos", [](Driver& d) { return json(d.context().exports.videos); }},
        {"requests", requests},
        {"urls", [](Driver& d) { return json(d.device().urls); }},
        {"clipboard", [](Driver& d) { return json(d.runtime().clipboard().text()); }},
        {"ratingPopup", ratingPopup},
        {"console", [](Driver& d) { return json(d.device().console); }},
    };
    return table;
}

}  // namespace

json dumpState(Driver& driver) {
    json out = json::object();
    // The table's order is the order of evaluation only: the JSON library's default object sorts
    // its keys by name.
    for (const auto& [name, fn] : keys()) out[name] = fn(driver);
    return out;
}

}  // namespace sim
