// Why a play file that did not load could not be read, in words a coach reads.
#pragma once

#include <string>

namespace storage {

class Files;

// "the file is too large", "the file is damaged", "it is not a play file" ... for a file
// that loadPlayDocument refused or that holds no frames.
std::string whyPlayUnreadable(const Files& files, const std::string& name);

}  // namespace storage
