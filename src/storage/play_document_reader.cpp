#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "storage/files.h"
#include "storage/play_document.h"

namespace storage {

namespace {

using json = nlohmann::json;
using model::Slot;

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::error_code ec;
    if (auto size = std::filesystem::file_size(path, ec); !ec) text.reserve(size);
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, size_t(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

// Fills a PlayDocument from the parser's events. `depth` counts the open arrays and objects:
// the document's own keys come at depth 1, the entries of `players` and `lines` at depth 2.
// Anything deeper belongs to a nested value that stands for one entry and is skipped.
class PlayDocumentHandler {
public:
    explicit PlayDocumentHandler(PlayDocument& doc) : doc_(doc) {}

    bool rootIsObject() const { return rootIsObject_; }

    bool null() { return scalar(Slot()); }
    bool boolean(bool b) { return scalar(Slot::boolean(b)); }
    bool number_integer(json::number_integer_t n) { return scalar(Slot::number(double(n))); }
    bool number_unsigned(json::number_unsigned_t n) { return scalar(Slot::number(double(n))); }
    bool number_float(json::number_float_t d, const json::string_t&) { return scalar(Slot::number(d)); }
    bool string(json::string_t& s) {
        if (depth_ == 1 && key_ == Key::Description) doc_.description = std::move(s);
        return scalar(Slot());
    }
    bool binary(json::binary_t&) { return scalar(Slot()); }

    bool start_object(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(true); }
    bool end_array() { return close(); }

    bool key(json::string_t& k) {
        if (depth_ != 1) return true;
        key_ = keyOf(k);
        // A key given again replaces what the earlier one gave, as in a parsed object.
        if (key_ == Key::Players) clearFrames();
        if (key_ == Key::Lines) doc_.lines.clear();
        if (key_ == Key::Description) doc_.description.clear();
        if (key_ == Key::ShowOffence) doc_.showOffence.reset();
        if (key_ == Key::ShowDefense) doc_.showDefense.reset();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // Drops a last group of fewer than 210 values.
    void finish() {
        if (filled_ > 0) doc_.frames.pop_back();
        filled_ = 0;
    }

private:
    enum class Key { Other, Description, ShowOffence, ShowDefense, Lines, Players };

    static Key keyOf(const std::string& k) {
        if (k == "players") return Key::Players;
        if (k == "lines") return Key::Lines;
        if (k == "description") return Key::Description;
        if (k == "showOffence") return Key::ShowOffence;
        if (k == "showDefense") return Key::ShowDefense;
        return Key::Other;
    }

    // A value at depth 1 is the value of key_; at depth 2 an entry of the open array.
    bool scalar(Slot value) {
        if (depth_ == 0) return false;  // the document is not an object
        if (depth_ == 1) {
            if (value.isBoolean() && key_ == Key::ShowOffence) doc_.showOffence = value.isTrue();
            if (value.isBoolean() && key_ == Key::ShowDefense) doc_.showDefense = value.isTrue();
        } else if (depth_ == 2) {
            entry(value);
        }
        return true;
    }

    void entry(Slot value) {
        if (array_ == Key::Players) addSlot(value);
        if (array_ == Key::Lines) doc_.lines.push_back(value.isNumber() ? std::optional(value.num()) : std::nullopt);
    }

    bool open(bool isArray) {
        if (depth_ == 0) {
            rootIsObject_ = !isArray;
            if (isArray) return false;
        } else if (depth_ == 1) {
            array_ = isArray ? key_ : Key::Other;
        } else if (depth_ == 2) {
            entry(Slot());  // a nested value is one entry of the wrong type
        }
        ++depth_;
        return true;
    }

    bool close() {
        --depth_;
        if (depth_ == 1) array_ = Key::Other;
        return true;
    }

    void addSlot(Slot value) {
        if (filled_ == 0) doc_.frames.emplace_back(model::kFrameSlots);
        doc_.frames.back().slots[size_t(filled_)] = value;
        if (++filled_ == model::kFrameSlots) filled_ = 0;
    }

    void clearFrames() {
        doc_.frames.clear();
        filled_ = 0;
    }

    PlayDocument& doc_;
    int depth_ = 0;
    bool rootIsObject_ = false;
    Key key_ = Key::Other;    // the key whose value is being read, at depth 1
    Key array_ = Key::Other;  // the key whose array is open, at depth 2
    int filled_ = 0;          // slots filled in the last frame; 0 when it is complete
};

}  // namespace

std::optional<PlayDocument> loadPlayDocument(const Files& files, const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    auto text = readWholeFile(files.pathOf(name));
    if (!text) return std::nullopt;
    PlayDocument doc;
    PlayDocumentHandler handler(doc);
    if (!json::sax_parse(text->data(), text->data() + text->size(), &handler) || !handler.rootIsObject())
        return std::nullopt;
    handler.finish();
    return doc;
}

}  // namespace storage
