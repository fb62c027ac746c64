/*
 * Points the editor's offerUpload hook at askToUpload; the hook keeps a reference, so sharing must
 * outlive it.
 */
#include "sharing/bind_sharing.h"

#include "editor/editor.h"
#include "sharing/sharing.h"
#include "sharing/upload.h"

namespace sharing {

void bindSharing(Sharing& sharing) {
    sharing.ed.hooks.offerUpload = [&sharing] { askToUpload(sharing); };
}

}  // namespace sharing
