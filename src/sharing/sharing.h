// What uploads and downloads work with: the editor (its kit, files, settings, modal flags and
// the open play's names), the sharing state, and the network.
#pragma once

#include "app/http.h"
#include "app/sharing_state.h"

namespace editor {
struct Editor;
}

namespace sharing {

struct Sharing {
    editor::Editor& ed;
    app::SharingState& state;
    app::Http* http = nullptr;  // none in tests that run without a network
};

}  // namespace sharing
