// The server's check of an upload body (fields, Base64, play file name, play document), and
// its Base64 decoder on its own: what it decodes, the app's encoder gives back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/base64.h"
#include "server/base64.h"
#include "server/upload.h"
#include "storage/play_name.h"

namespace {

std::string withoutLineBreaks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != '\r' && c != '\n') kept += c;
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);

    model::Result<server::Upload, server::UploadRefusal> check = server::checkUpload(body);
    const server::Upload& upload = check.value;
    if (check.ok() && (!storage::isWellFormedPlayFileName(upload.name) || upload.content.size() > server::kMaxPlayBytes))
        __builtin_trap();

    if (auto decoded = server::decodeBase64(body)) {
        if (platform::encodeBase64(*decoded) != withoutLineBreaks(body)) __builtin_trap();
    }
    if (server::decodeBase64(platform::encodeBase64(body)) != body) __builtin_trap();
    return 0;
}
