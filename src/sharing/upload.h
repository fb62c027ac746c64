// Sharing a saved play: the offer to upload it, the upload of the play file to the server
// and the listener that reports how it went.
//
//   POST serverUrl "hkupload.php", body "image_file=" BASE64 "&image_filename=" NAME, neither
//   value percent-encoded (the Base64 text keeps "+", "/" and "=", the name its spaces), with
//   the header "Edit-Token: TOKEN" when the play's first upload from here got one.
#pragma once

#include <string>

#include "services/http.h"

namespace sharing {

struct Sharing;

// The question WIN_RESPONSE "Upload this play?" ("Yes" / "No"); "Yes" uploads the open play's
// file. It holds windowopen and showwindow until 200 ms after it is answered.
void askToUpload(Sharing& sharing);
// Sends the open play's file, with DOWNLOADBAR showing; nothing is sent when the file cannot
// be read.
void uploadPlay(Sharing& sharing);
// The upload's events for the play file fileName: progress steps the bar; the end removes it
// and tells the coach whether the server took the play (a 2xx answer) or could not be
// reached. An answer with a share link keeps it for the play (with its edit token, when the
// answer carries one) and offers it after the thanks. A 403 says the name belongs to a play
// shared from another device.
void onUploadAnswer(Sharing& sharing, const services::HttpEvent& event, const std::string& fileName);

}  // namespace sharing
