// The upload request: a form-shaped body "image_file=" BASE64 "&image_filename=" NAME whose
// values are taken as they are (no percent-decoding), checked before anything is stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "storage/play_name.h"

namespace server {

// The app downloads no larger play.
inline constexpr std::size_t kMaxPlayBytes = storage::kMaxSharedPlayBytes;
// Room for the Base64 text of the largest play (4/3 of it), wrapped or not, and the fields.
inline constexpr std::size_t kMaxUploadBodyBytes = 12 * 1024 * 1024;

struct UploadCheck {
    int status = 200;    // 200 when the upload may be stored, else the status of the refusal
    std::string reason;  // one line telling why it was refused
    std::string name;    // the play file name
    std::string content; // the play file's bytes
    bool accepted() const { return status == 200; }
};

UploadCheck checkUpload(std::string_view body);
// The test of the play file's bytes alone: at most 8 MiB, a play document the app can read.
UploadCheck checkPlayContent(const std::string& content);

}  // namespace server
