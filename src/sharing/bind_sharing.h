// Binds the sharing subsystem: the upload offer after a save.
#pragma once

namespace sharing {

struct Sharing;

void bindSharing(Sharing& sharing);

}  // namespace sharing
