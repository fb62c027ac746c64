/*
 * Moves the window's state between the settings record and WindowState, checking each value on the
 * way in, since a record may hold anything under these keys.
 */
#include "platform/window/window_state.h"

namespace desktop {

namespace {

constexpr int kLargest = 16384;  // larger than any screen; a bigger number is not a size

// Gives 0 for whatever is not a usable side. The range is checked as long long, before narrowing:
// 4294968320 would otherwise turn into 1024 where int has 32 bits.
int sideOf(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return 0;
    long long v = it->get<long long>();
    return v > 0 && v <= kLargest ? int(v) : 0;
}

bool flagOf(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

WindowState readWindowState(const nlohmann::json& record) {
    WindowState s;
    if (!record.is_object()) return s;
    int w = sideOf(record, "windowWidth"), h = sideOf(record, "windowHeight");
    // Both sides or neither: a width without a valid height leaves the size at 0 x 0, unknown.
    if (w > 0 && h > 0) s.size = {w, h};
    s.maximized = flagOf(record, "windowMaximized");
    s.fullScreen = flagOf(record, "windowFullScreen");
    return s;
}

// Other keys of the record stay as they are. A null record becomes an object at the first key, but
// an array or a number makes operator[] throw.
void writeWindowState(nlohmann::json& record, const WindowState& s) {
    record["windowWidth"] = s.size.width;
    record["windowHeight"] = s.size.height;
    record["windowMaximized"] = s.maximized;
    record["windowFullScreen"] = s.fullScreen;
}

}  // namespace desktop
