/*
 * Turns the settings record into JSON and back, and brings it up at start. fromJson takes the
 * known keys one by one out of a copy of the record and keeps the remainder in unknown, which
 * toJson appends, so keys the app does not know survive a load and save. loadSettingsAtStartup
 * reads the file or falls back to the defaults, fills in what the record lacks and saves along the
 * way; those saves go through saveSettings, where fileTooLarge blocks the write.
 */
#include "storage/settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "storage/files.h"

namespace storage {

namespace {

const char* const kSettingsFile = "settings.json";
constexpr int kMaxInt = std::numeric_limits<int>::max();

using json = nlohmann::json;

// Removes the key from the record and returns its value; nothing when it is absent.
std::optional<json> take(json& rest, const char* key) {
    auto it = rest.find(key);
    if (it == rest.end()) return std::nullopt;
    // Moved out before the erase, which invalidates the iterator.
    json value = std::move(*it);
    rest.erase(it);
    return value;
}

// take has already removed the key when the type is tested, so a value of the wrong type is
// dropped and does not come back through unknown.
std::optional<bool> takeBool(json& rest, const char* key) {
    auto v = take(rest, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<std::string> takeText(json& rest, const char* key) {
    auto v = take(rest, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<double> takeNumber(json& rest, const char* key) {
    auto v = take(rest, key);
    if (!v || !v->is_number()) return std::nullopt;
    double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// A whole number that fits an int (6 and 6.0 alike).
std::optional<int> takeWhole(json& rest, const char* key) {
    auto d = takeNumber(rest, key);
    if (!d || std::trunc(*d) != *d) return std::nullopt;
    // Checked while still a double, because casting one outside the range of int is undefined.
    if (*d < std::numeric_limits<int>::min() || *d > kMaxInt) return std::nullopt;
    return static_cast<int>(*d);
}

std::optional<int> takeWholeIn(json& rest, const char* key, int lo, int hi) {
    auto n = takeWhole(rest, key);
    if (!n || *n < lo || *n > hi) return std::nullopt;
    return n;
}

bool isTeamPin(const std::string& text) {
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// All nine or nothing: one entry that is not a string refuses the whole array, and the caller
// keeps its default names.
std::optional<std::array<std::string, 9>> takePlaybookNames(json& rest, const char* key) {
    auto v = take(rest, key);
    if (!v || !v->is_array() || v->size() != 9) return std::nullopt;
    std::array<std::string, 9> names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!(*v)[i].is_string()) return std::nullopt;
        names[i] = (*v)[i].get<std::string>();
    }
    return names;
}

// Whole values are stored as integers so that they are written without a fraction.
nlohmann::ordered_json number(double value) {
    // The bound keeps the cast within long long and in the range where doubles hold whole numbers
    // exactly: 3.0 is stored as 3, 2.5 stays 2.5.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15) return static_cast<long long>(value);
    return value;
}

}  // namespace

nlohmann::ordered_json Settings::toJson() const {
    nlohmann::ordered_json j;
    j["autoRewind"] = autoRewind;
    j["redplayers"] = lineup.redPlayers;
    j["blueplayers"] = lineup.bluePlayers;
    j["offense"] = lineup.redToFormation;
    j["defense"] = lineup.blueToFormation;
    j["playbackdelay"] = playbackDelayMs;
    j["playerstyle"] = playerStyle;
    j["defaultPlay"] = number(defaultPlay);
    j["defaultURL"] = serverUrl;
    j["defaultTeam"] = teamPin;
    j["showLines"] = showLines;
    // An empty showHelp is written as the number 0, which takeBool refuses on the next load, so it
    // comes back empty.
    j["showHelp"] = showHelp ? nlohmann::ordered_json(*showHelp) : nlohmann::ordered_json(0);
    j["showMessage"] = showStartupHint;
    j["field"] = number(rinkNumber);
    j["fieldColor"] = rinkInColour;
    j["lastplay"] = lastPlay;
    j["playbookNames"] = playbookNames;
    if (timesRun) j["timesrun"] = *timesRun;
    // A key in unknown that matched one above would replace its value here; fromJson prevents that
    // by taking the known keys out.
    for (const auto& [key, value] : unknown.items()) j[key] = value;
    return j;
}

Settings Settings::fromJson(const nlohmann::json& j) {
    Settings s;
    // Each key read is taken out of rest; what stays are the keys the app does not know.
    json rest = j.is_object() ? j : json::object();
    if (auto v = takeBool(rest, "autoRewind")) s.autoRewind = *v;
    // Player counts outside the range are pulled to its nearest end, so 9 becomes 6 and 0 becomes
    // 1, whereas a playbackdelay of 80 is refused and leaves the default 1.
    if (auto v = takeWhole(rest, "redplayers")) s.lineup.redPlayers = std::clamp(*v, 1, 6);
    if (auto v = takeWhole(rest, "blueplayers")) s.lineup.bluePlayers = std::clamp(*v, 0, 6);
    if (auto v = takeBool(rest, "offense")) s.lineup.redToFormation = *v;
    if (auto v = takeBool(rest, "defense")) s.lineup.blueToFormation = *v;
    if (auto v = takeWholeIn(rest, "playbackdelay", 1, 50)) s.playbackDelayMs = *v;
    if (auto v = takeWhole(rest, "playerstyle")) s.playerStyle = *v;
    if (auto v = takeNumber(rest, "defaultPlay")) s.defaultPlay = *v;
    if (auto v = takeText(rest, "defaultURL")) s.serverUrl = *v;
    if (auto v = takeText(rest, "defaultTeam"); v && isTeamPin(*v)) s.teamPin = *v;
    if (auto v = takeBool(rest, "showLines")) s.showLines = *v;
    if (auto v = takeBool(rest, "showHelp")) s.showHelp = *v;  // else the number 0
    if (auto v = takeBool(rest, "showMessage")) s.showStartupHint = *v;
    if (auto v = takeNumber(rest, "field")) s.rinkNumber = *v;
    if (auto v = takeBool(rest, "fieldColor")) s.rinkInColour = *v;
    if (auto v = takeText(rest, "lastplay")) s.lastPlay = *v;
    if (auto v = takePlaybookNames(rest, "playbookNames")) s.playbookNames = *v;
    // A timesrun that is present but unusable, such as -1 or a text, becomes 0; only an absent key
    // leaves timesRun empty, which is what the start-up tests.
    if (rest.contains("timesrun")) s.timesRun = takeWholeIn(rest, "timesrun", 0, kMaxInt).value_or(0);
    s.unknown = std::move(rest);
    return s;
}

// Only a stored false gives false; an empty showHelp counts as true.
bool Settings::helpAtStartup() const { return showHelp.value_or(true); }

model::Result<> saveSettings(Files& files, const Settings& settings) {
    // A blocked write is returned as a failure and logged like one, so callers handle both alike.
    model::Result<> saved = settings.fileTooLarge
                            ? model::Result<>{std::string("did not replace ") + kSettingsFile + ": it was too large to read"}
                            : files.saveTable(settings.toJson(), kSettingsFile);
    if (!saved.ok()) files.log("saveSettings: " + saved.error);
    return saved;
}

void saveSettingsOrLog(Files& files, const Settings& settings) { static_cast<void>(saveSettings(files, settings)); }

namespace {

// Moves an unreadable settings.json aside, so that the defaults written next do not lose it.
void keepUnreadable(Files& files, ReadError why) {
    model::Result<std::string> kept = files.keepAside(kSettingsFile);
    files.log(std::string("settings.json could not be read (") + describe(why) + "): " +
              (kept.ok() ? "kept as " + kept.value : "it could not be kept aside either (" + kept.error + ")") +
              "; the default settings replace it");
}

}  // namespace

Settings loadSettingsAtStartup(Files& files, const std::string& baseUrl) {
    ReadError why = ReadError::Missing;
    auto loaded = files.loadTable(kSettingsFile, kMaxSettingsBytes, &why);
    if (loaded && !loaded->is_object()) {  // JSON, but not a record
        loaded.reset();
        why = ReadError::NotJson;
    }

    Settings settings;
    // Has to return before the branch below, which would move the file aside and save the defaults
    // in its place.
    if (!loaded && why == ReadError::TooLarge) {
        files.log("settings.json is larger than 1 MiB: the default settings are used and the file is left alone");
        settings.serverUrl = baseUrl;
        settings.timesRun = 0;
        settings.fileTooLarge = true;
        return settings;
    }
    if (loaded) {
        settings = Settings::fromJson(*loaded);
    } else {
        if (why != ReadError::Missing) keepUnreadable(files, why);
        settings.serverUrl = baseUrl;
        saveSettingsOrLog(files, settings);
    }
    if (!settings.timesRun) {
        settings.timesRun = 0;
        saveSettingsOrLog(files, settings);
    }
    // Asks the record as read, since settings already holds a default by now and cannot tell.
    // Without redplayers both teams are set to 6, even where the record had a blueplayers of 3.
    if (loaded && !loaded->contains("redplayers")) {
        settings.lineup.redPlayers = 6;
        settings.lineup.bluePlayers = 6;
        saveSettingsOrLog(files, settings);
    }
    // The base URL passed in wins over any defaultURL in the record.
    settings.serverUrl = baseUrl;
    saveSettingsOrLog(files, settings);
    return settings;
}

}  // namespace storage
