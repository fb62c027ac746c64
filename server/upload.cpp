/*
 * Turns the body of an upload request into a play name and its bytes, or into a refusal with a
 * reason. checkUpload() picks the two fields out of the body, checks the name, decodes the Base64
 * and hands the bytes to checkPlayContent(), which can also be called alone. The first test that
 * fails decides the answer, and statusOf() maps its kind to an HTTP status.
 */
#include "server/upload.h"

#include <optional>

#include "server/base64.h"
#include "storage/play_document.h"
#include "storage/play_name.h"

namespace server {

namespace {

// The value of the first field named key in a body of "key=value" fields joined by "&".
std::optional<std::string_view> formField(std::string_view body, std::string_view key) {
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view field = body.substr(0, end);
        // The "=" must follow the key at once: "image_filename=x" also starts with "image_file",
        // but has an "n" at index 10. The size test comes first so that this index exists.
        if (field.size() > key.size() && field.starts_with(key) && field[key.size()] == '=')
            return field.substr(key.size() + 1);
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace

model::Result<Upload, UploadRefusal> checkUpload(std::string_view body) {
    std::optional<std::string_view> text = formField(body, "image_file");
    std::optional<std::string_view> name = formField(body, "image_filename");
    if (!text) return {UploadRefusal::Malformed, "missing field image_file"};
    if (!name) return {UploadRefusal::Malformed, "missing field image_filename"};
    if (!storage::isWellFormedPlayFileName(*name)) return {UploadRefusal::Malformed, "image_filename is not a play file name"};
    // Decoding waits until both fields are there and the name has passed, so a malformed request
    // costs no decoding.
    std::optional<std::string> content = decodeBase64(*text);
    if (!content) return {UploadRefusal::Malformed, "image_file is not Base64"};
    if (auto check = checkPlayContent(*content); !check.ok()) return {check.kind, std::move(check.error)};
    return Upload{std::string(*name), std::move(*content)};
}

model::Result<model::Nothing, UploadRefusal> checkPlayContent(const std::string& content) {
    // The size is tested before parsing, so the parser is not run on an oversized play.
    if (content.size() > kMaxPlayBytes) return {UploadRefusal::TooLarge, "play is larger than 8 MiB"};
    // The app's own reader must take it, and find the players' list in it.
    std::optional<storage::PlayDocument> doc = storage::parsePlayDocument(content);
    if (!doc || !doc->playersListed) return {UploadRefusal::Malformed, "image_file is not a play document"};
    return {};
}

int statusOf(UploadRefusal refusal) { return refusal == UploadRefusal::TooLarge ? 413 : 400; }

}  // namespace server
