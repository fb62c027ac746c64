/*
 * Makes up the next line of a random input script from what the app shows at the moment. next()
 * picks a kind of input by weighted chance and leaves the details to helpers for points, waits,
 * the keyboard and widgets. The app is only read here; the result is text for something else to
 * carry out. fingerDownAfter() works out from a line whether a finger stays on the screen, which
 * next() must be told for the following line.
 */
#include "soak/inputs.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "app/context.h"
#include "gui/kit.h"

namespace soak {

namespace {

// Cuts off the fraction towards zero, so 12.9 becomes "12" and script lines hold whole numbers
// only.
std::string num(double v) { return std::to_string(int(v)); }

// Typed text can itself hold quotes and backslashes, so each gets a backslash before it: a"b
// becomes "a\"b".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string firstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

}  // namespace

// Lines such as "tap", "move" or "wait" leave the state as it was; only a "down" starts a touch
// that lasts beyond its line.
bool fingerDownAfter(const std::string& line, bool before) {
    const std::string w = firstWord(line);
    if (w == "down") return true;
    if (w == "up" || w == "cancel") return false;
    return before;
}

std::string Inputs::next(const app::Context& ctx, bool fingerDown) {
    // A held finger comes before everything else, so no tap or second "down" is made until "up" or
    // "cancel" has ended the touch.
    if (fingerDown) return fingerLine(ctx);
    if (ctx.kit && ctx.kit->keyboard().isOpen() && chance(0.5)) return keyboardLine();
    // One draw is compared with rising limits, so the gap between two limits is the weight: tap 14
    // of 100, drag 14, down 6, bar 10. Changing one limit also changes the share of the line after
    // it. The 33 draws from 67 up go to alerts and widgets.
    int r = uniform(0, 99);
    if (r < 14) return "tap " + point(ctx);
    if (r < 28) return "drag " + point(ctx) + " " + randomPoint(ctx) + " " + num(uniform(1, 15));
    if (r < 34) return "down " + point(ctx);
    if (r < 44) return "bar " + num(uniform(1, 16));
    if (r < 48) return "hold " + num(uniform(1, 16)) + " " + num(uniform(1, 90));
    if (r < 51) return "key back";
    if (r < 66) return waitLine();
    if (r < 67) return "net 200";
    if (!ctx.nativeAlerts.empty() && chance(0.5)) return "alert " + num(uniform(1, 3));
    std::string line = widgetLine(ctx);
    // With no widget to act on, a tap takes its place, so a line always comes back.
    return line.empty() ? "tap " + point(ctx) : line;
}

std::string Inputs::point(const app::Context& ctx) { return chance(0.6) ? entityPoint(ctx) : randomPoint(ctx); }

std::string Inputs::randomPoint(const app::Context& ctx) {
    return num(uniform(0, ctx.screen.width())) + " " + num(uniform(0, ctx.screen.height()));
}

// A visible player, ball or pylon, a few pixels off its centre.
std::string Inputs::entityPoint(const app::Context& ctx) {
    struct Place {
        double x, y;
    };
    std::vector<Place> shown;
    for (const auto& p : ctx.play.players)
        if (p.visible) shown.push_back({p.x, p.y});
    for (const auto& b : ctx.play.balls)
        if (b.visible) shown.push_back({b.x, b.y});
    for (const auto& p : ctx.play.pylons)
        if (p.visible) shown.push_back({p.x, p.y});
    if (shown.empty()) return randomPoint(ctx);
    // Players, balls and pylons share one list, so each visible one has the same chance whatever
    // its kind. The empty list had to be ruled out before this index.
    const Place& o = shown[uniform(0, int(shown.size()) - 1)];
    return num(o.x + uniform(-6, 6)) + " " + num(o.y + uniform(-6, 6));
}

std::string Inputs::waitLine() {
    if (chance(0.3)) return "frames " + num(uniform(1, 30));
    static const int kSpans[] = {0, 16, 50, 100, 200, 300, 500, 800, 1200, 2500};
    // The extra 0 to 20 keeps waits off round values: a span of 300 with 7 added gives "wait 307".
    return "wait " + num(kSpans[uniform(0, 9)] + uniform(0, 20));
}

// While a finger is down: slide it, hold it (a long press), or let go.
std::string Inputs::fingerLine(const app::Context& ctx) {
    // The weights are 45 for a move, 30 for letting go, 5 for a cancel and 20 for keeping still.
    int r = uniform(0, 99);
    if (r < 45) return "move " + point(ctx);
    if (r < 75) return "up " + point(ctx);
    if (r < 80) return "cancel " + point(ctx);
    return chance(0.5) ? "wait " + num(uniform(50, 1500)) : "frames " + num(uniform(1, 10));
}

std::string Inputs::keyboardLine() {
    static const char* kSpecial[] = {"DEL", "CLEAR", "ENTER", "OK"};
    int r = uniform(0, 9);
    if (r < 6) return "gui keys " + quoted(text());
    if (r < 9) return std::string("gui key ") + kSpecial[uniform(0, 3)];
    return "gui outside";
}

// Play names and PINs: letters and digits mostly, with the characters that file names and
// the play document's text must survive.
std::string Inputs::text() {
    static const std::string kChars =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789      ./\\\"'-_~%&?:";
    std::string s;
    // The length is drawn once, at the start of the loop. It may be 0, which makes an empty text,
    // and the repeated space in the set makes spaces likelier than other characters.
    for (int i = uniform(0, 12); i > 0; --i) s += kChars[uniform(0, int(kChars.size()) - 1)];
    return s;
}

// An action on one of the widgets showing, by the widget's kind.
std::string Inputs::widgetLine(const app::Context& ctx) {
    // An empty text means there is nothing to act on, and next() then falls back to a tap.
    if (!ctx.kit) return "";
    std::vector<nlohmann::json> shown;
    for (auto& w : ctx.kit->describeWidgets()) {
        const std::string kind = w.value("kind", "");
        // These kinds are left out before the draw, so it is not spent on a widget that gets no
        // action here.
        if (kind == "label" || kind == "progress" || kind == "iconbar") continue;
        if (ctx.kit->isShowing(w.value("name", ""))) shown.push_back(w);
    }
    if (shown.empty()) return "";
    const nlohmann::json& w = shown[uniform(0, int(shown.size()) - 1)];
    const std::string name = w["name"], kind = w["kind"];
    auto countOf = [&](const char* key) { return w.contains(key) && w[key].is_array() ? int(w[key].size()) : 0; };
    // countOf() gives 0 when the list is missing, and the lower bound of 1 keeps the range valid
    // then.
    if (kind == "confirm") return "gui button " + name + " " + num(uniform(1, std::max(1, countOf("buttons"))));
    if (kind == "window") return chance(0.8) ? "gui close " + name : "gui keyboard " + name;
    if (kind == "textbox") return "gui keyboard " + name;
    if (kind == "input") return "gui focus " + name;
    if (kind == "slider") {
        double lo = w.value("min", 0.0), hi = w.value("max", 100.0);
        // The draw is a percentage of the way from lowest to highest: from 0 to 50, a draw of 40
        // gives 20.
        return "gui slide " + name + " " + num(lo + (hi - lo) * uniform(0, 100) / 100.0);
    }
    if (kind == "list") {
        int entries = countOf("entries");
        int r = uniform(0, 9);
        // The range goes one past the end on purpose of the count: three entries give 1 to 4, and
        // an empty list still gives 1.
        if (r < 6) return "gui select " + name + " " + num(uniform(1, entries + 1));
        if (r < 7) return "gui swipe " + name;
        if (r < 8) return "gui quitedit " + name;
        return "gui delete " + name + " " + num(uniform(1, entries + 1));
    }
    // Every kind not handled above is simply clicked.
    return "gui click " + name;
}

}  // namespace soak
