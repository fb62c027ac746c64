#include "reference_play_reader.h"

#include <nlohmann/json.hpp>

#include "storage/play_name.h"

namespace reference {

namespace {

using model::Slot;
using storage::PlayDocument;
using json = nlohmann::json;

constexpr int kMaxDepth = 256;

// Takes what the play uses from the parser's events, straight into the document; every
// other value is only checked. For a key given twice the last one wins, as in a parsed object.
class PlayReader : public nlohmann::json_sax<json> {
public:
    explicit PlayReader(PlayDocument& doc) : doc_(doc) {}

    bool null() override { return slot(Slot()); }
    bool boolean(bool b) override {
        if (depth_ == 1 && key_ == Key::ShowOffence) doc_.redToFormation = b;
        if (depth_ == 1 && key_ == Key::ShowDefense) doc_.blueToFormation = b;
        return slot(Slot::boolean(b));
    }
    bool number_integer(number_integer_t v) override { return number(double(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(double(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t& s) override {
        if (depth_ == 1 && key_ == Key::Description) doc_.description = std::move(s);
        return slot(Slot());
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return enter(false); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(true); }
    bool end_array() override { return leave(); }
    bool key(string_t& k) override {
        if (depth_ != 1) return true;
        key_ = k == "players" ? Key::Players
             : k == "lines" ? Key::Lines
             : k == "description" ? Key::Description
             : k == "showOffence" ? Key::ShowOffence
             : k == "showDefense" ? Key::ShowDefense
                                  : Key::Other;
        if (key_ == Key::Players) doc_.frames.clear(), filled_ = 0;
        if (key_ == Key::Lines) doc_.playerLooks.clear();
        if (key_ == Key::Description) doc_.description.clear();
        if (key_ == Key::ShowOffence) doc_.redToFormation.reset();
        if (key_ == Key::ShowDefense) doc_.blueToFormation.reset();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // A last group of fewer than 210 values is dropped.
    void finish() {
        if (filled_ > 0) doc_.frames.pop_back();
        filled_ = 0;
    }
    bool rootWasObject() const { return rootObject_; }

private:
    enum class Key { Other, Players, Lines, Description, ShowOffence, ShowDefense };

    bool enter(bool array) {
        if (depth_ == 0) rootObject_ = !array;
        if (depth_ == 0 && array) return false;  // the document must be an object
        // A value nested inside players or lines is an absent slot (or no image).
        if (depth_ == 2) slot(Slot());
        ++depth_;
        return depth_ <= kMaxDepth;
    }
    bool leave() {
        --depth_;
        return true;
    }
    bool number(double v) { return slot(Slot::number(v)); }
    // A value directly inside `players` or `lines`.
    bool slot(Slot s) {
        if (depth_ != 2) return true;
        if (key_ == Key::Players) {
            if (filled_ == 0) doc_.frames.emplace_back(model::kFrameSlots);
            doc_.frames.back().slots[filled_] = s;
            if (++filled_ == std::size_t(model::kFrameSlots)) filled_ = 0;
        } else if (key_ == Key::Lines) {
            doc_.playerLooks.push_back(s.isNumber() ? std::optional(s.num()) : std::nullopt);
        }
        return true;
    }

    PlayDocument& doc_;
    int depth_ = 0;
    Key key_ = Key::Other;
    std::size_t filled_ = 0;  // slots filled in the last frame; 0 when it is complete
    bool rootObject_ = false;
};

// The document of a play's JSON text, from any input nlohmann's SAX parser reads.
template <class Iterator>
std::optional<PlayDocument> parsePlay(Iterator first, Iterator last) {
    PlayDocument doc;
    PlayReader reader(doc);
    // Strict: nothing may follow the object.
    if (!json::sax_parse(first, last, &reader, json::input_format_t::json, true) || !reader.rootWasObject())
        return std::nullopt;
    reader.finish();
    return doc;
}

}  // namespace

std::optional<PlayDocument> parsePlayDocument(std::string_view bytes) {
    std::optional<PlayDocument> doc = parsePlay(bytes.begin(), bytes.end());
    if (!doc) return doc;
    auto keepTopLevel = [](int depth, json::parse_event_t, json&) { return depth <= 1; };
    doc->playersListed = storage::isPlayDocument(json::parse(bytes.begin(), bytes.end(), keepTopLevel, false));
    return doc;
}

}  // namespace reference
