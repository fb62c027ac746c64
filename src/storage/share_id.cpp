/*
 * Tests the length first, which also refuses empty text, then compares ASCII ranges, independent
 * of the locale.
 */
#include "storage/share_id.h"

#include <algorithm>

namespace storage {

bool isShareId(std::string_view text) {
    return text.size() == kShareIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
           });
}

}  // namespace storage
