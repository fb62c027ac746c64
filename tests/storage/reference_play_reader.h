// The play document reader as it was before the app had a scanner of its own: nlohmann's
// SAX parser feeding the frames, and the upload's test that `players` is an array made on a
// top-level parse. Kept only as the reference the app's reader must agree with.
#pragma once

#include <optional>
#include <string_view>

#include "storage/play_document.h"

namespace reference {

std::optional<storage::PlayDocument> parsePlayDocument(std::string_view bytes);

}  // namespace reference
