// The upload request: a form-shaped body "image_file=" BASE64 "&image_filename=" NAME whose
// values are taken as they are (no percent-decoding), checked before anything is stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/result.h"
#include "storage/play_name.h"

namespace server {

// The app downloads no larger play.
inline constexpr std::size_t kMaxPlayBytes = storage::kMaxSharedPlayBytes;
// Room for the Base64 text of the largest play (4/3 of it), wrapped or not, and the fields.
inline constexpr std::size_t kMaxUploadBodyBytes = 12 * 1024 * 1024;

// Why an upload is refused: it is not a well-formed upload of a play (400), or too large (413).
enum class UploadRefusal { None, Malformed, TooLarge };

// An upload that may be stored.
struct Upload {
    std::string name;     // the play file name
    std::string content;  // the play file's bytes
};

// The upload, or why it is refused in one line.
model::Result<Upload, UploadRefusal> checkUpload(std::string_view body);
// The test of the play file's bytes alone: at most 8 MiB, a play document the app can read.
model::Result<model::Nothing, UploadRefusal> checkPlayContent(const std::string& content);
// The HTTP status of a refusal.
[[nodiscard]] int statusOf(UploadRefusal refusal);

}  // namespace server
