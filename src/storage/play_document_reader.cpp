#include <utility>

#include <simdjson.h>

#include "storage/files.h"
#include "storage/play_document.h"

namespace storage {

namespace {

namespace od = simdjson::ondemand;
using model::Slot;
using simdjson::error_code;
using simdjson::SUCCESS;

// Values nested deeper than this refuse the document: each level is one call of skipValue,
// and a shared play may be hostile. Well inside simdjson's own limit of 1024 levels.
constexpr int kMaxDepth = 256;

// Reads every part of a value that the play does not use, so that a syntax error anywhere
// in the document refuses it, as a full parse would.
error_code skipValue(od::value value, int depth = 1) {
    if (depth > kMaxDepth) return simdjson::DEPTH_ERROR;
    od::json_type type;
    if (error_code e = value.type().get(type)) return e;
    switch (type) {
    case od::json_type::array: {
        od::array array;
        if (error_code e = value.get_array().get(array)) return e;
        for (auto element : array) {
            od::value v;
            if (error_code e = element.get(v)) return e;
            if (error_code e = skipValue(v, depth + 1)) return e;
        }
        return SUCCESS;
    }
    case od::json_type::object: {
        od::object object;
        if (error_code e = value.get_object().get(object)) return e;
        for (auto member : object) {
            od::field field;
            std::string_view key;
            if (error_code e = std::move(member).get(field)) return e;
            if (error_code e = field.unescaped_key().get(key)) return e;
            if (error_code e = skipValue(field.value(), depth + 1)) return e;
        }
        return SUCCESS;
    }
    case od::json_type::string: return value.get_string().error();
    case od::json_type::number: return value.get_double().error();
    case od::json_type::boolean: return value.get_bool().error();
    case od::json_type::null: {
        bool isNull = false;
        if (error_code e = value.is_null().get(isNull)) return e;
        return isNull ? SUCCESS : simdjson::TAPE_ERROR;
    }
    }
    return simdjson::TAPE_ERROR;
}

// A number or a boolean; anything else (a nested value too) is an absent slot. Numbers are
// tried first: they are nearly every value of a play.
error_code readSlot(od::value value, Slot& slot) {
    double d;
    bool b;
    error_code e = value.get_double().get(d);
    if (e == SUCCESS) {
        slot = Slot::number(d);
    } else if (e != simdjson::INCORRECT_TYPE) {
        return e;  // a malformed number
    } else if (value.get_bool().get(b) == SUCCESS) {
        slot = Slot::boolean(b);
    } else {
        slot = Slot();
        return skipValue(value);
    }
    return SUCCESS;
}

// Cuts the values into whole frames of 210 slots as they come; a last group of fewer is
// dropped.
error_code readFrames(od::value value, std::vector<model::Frame>& frames) {
    od::array array;
    if (value.get_array().get(array)) return skipValue(value);  // not an array: no frames
    int filled = 0;  // slots filled in the last frame; 0 when it is complete
    for (auto element : array) {
        od::value v;
        if (error_code e = element.get(v)) return e;
        if (filled == 0) frames.emplace_back(model::kFrameSlots);
        if (error_code e = readSlot(v, frames.back().slots[size_t(filled)])) return e;
        if (++filled == model::kFrameSlots) filled = 0;
    }
    if (filled > 0) frames.pop_back();
    return SUCCESS;
}

error_code readLines(od::value value, std::vector<std::optional<double>>& lines) {
    od::array array;
    if (value.get_array().get(array)) return skipValue(value);
    for (auto element : array) {
        od::value v;
        Slot slot;
        if (error_code e = element.get(v)) return e;
        if (error_code e = readSlot(v, slot)) return e;
        lines.push_back(slot.isNumber() ? std::optional(slot.num()) : std::nullopt);
    }
    return SUCCESS;
}

error_code readDescription(od::value value, std::string& description) {
    std::string_view text;
    if (value.get_string().get(text)) return skipValue(value);  // not a string: no description
    description = text;
    return SUCCESS;
}

error_code readFlag(od::value value, std::optional<bool>& flag) {
    bool b;
    if (value.get_bool().get(b)) return skipValue(value);  // set only by a boolean
    flag = b;
    return SUCCESS;
}

// The document's own keys; for a key given twice the last one wins, as in a parsed object.
error_code readDocument(od::object root, PlayDocument& doc) {
    for (auto member : root) {
        od::field field;
        std::string_view key;
        if (error_code e = std::move(member).get(field)) return e;
        if (error_code e = field.unescaped_key().get(key)) return e;
        od::value value = field.value();
        error_code e = SUCCESS;
        if (key == "players") {
            doc.frames.clear();
            e = readFrames(value, doc.frames);
        } else if (key == "lines") {
            doc.lines.clear();
            e = readLines(value, doc.lines);
        } else if (key == "description") {
            doc.description.clear();
            e = readDescription(value, doc.description);
        } else if (key == "showOffence") {
            doc.showOffence.reset();
            e = readFlag(value, doc.showOffence);
        } else if (key == "showDefense") {
            doc.showDefense.reset();
            e = readFlag(value, doc.showDefense);
        } else {
            e = skipValue(value);
        }
        if (e) return e;
    }
    return SUCCESS;
}

// The document of a whole play file's text.
std::optional<PlayDocument> readText(const simdjson::padded_string& text) {
    od::parser parser;
    od::document document;
    od::object root;
    if (parser.iterate(text).get(document) || document.get_object().get(root)) return std::nullopt;
    PlayDocument doc;
    if (readDocument(root, doc)) return std::nullopt;
    // Nothing may follow the object.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) return std::nullopt;
    return doc;
}

}  // namespace

std::optional<PlayDocument> loadPlayDocument(const Files& files, const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    simdjson::padded_string text;
    if (simdjson::padded_string::load(files.pathOf(name)).get(text)) return std::nullopt;
    return readText(text);
}

std::optional<PlayDocument> readPlayDocument(std::string_view text) { return readText(simdjson::padded_string(text)); }

}  // namespace storage
