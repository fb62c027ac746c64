// The words of a failed write: what failed and why, and the reason alone for a coach.
#pragma once

#include <string>

#include "model/result.h"

namespace storage {

// "could not STEP: the text of errno value `error`".
model::Result<> writeFailure(const std::string& step, int error);

// Why a write failed in words a coach reads, without the file's path: "no space left on
// device", "read-only file system"; the whole error when it names no system reason.
[[nodiscard]] std::string plainReason(const model::Result<>& failed);

}  // namespace storage
