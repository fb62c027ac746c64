// What uploads and downloads work with: the editor (its kit, files, settings, modal flags and
// the open play's names) and the network; and what they keep between a list and a download.
#pragma once

#include "services/http.h"
#include "sharing/sharing_state.h"

namespace editor {
struct Editor;
}

namespace sharing {

struct Sharing {
    editor::Editor& ed;
    SharingState state;
    services::Http* http = nullptr;  // none in tests that run without a network
};

}  // namespace sharing
