// The Download Plays window: the plays shared on the server, playbook by playbook, optionally
// only the coach's team's, and the download of one into the documents directory, where it
// becomes a saved play and is loaded into the editor.
//
//   GET serverUrl "hkdownload.php" ["?team=" PIN]   play file names, each ended by "~"
//   GET serverUrl "plays/hockey/" NAME              the play's bytes (spaces as "%20")
//
// The team query is sent while the coach has a PIN other than "0000", so a server can list a
// team's plays to that team only; a server that ignores it answers as before.
#pragma once

#include "services/http.h"
#include "sharing/downloaded_play.h"

namespace editor {
struct Editor;
}

namespace sharing {

struct Sharing;

// Command-bar slot 13.
void showWindowDownload(Sharing& sharing);
// Destroys the window, releases the modal flags 100 ms later and rebuilds formationList.
void closeWindowDownload(editor::Editor& ed);

// Sends the list request.
void fetchSharedPlays(Sharing& sharing);
// The list's answer: a 2xx answer refills the shared lists (and the window, when it shows);
// anything else tells the coach the server cannot be reached and changes nothing.
void onSharedListAnswer(Sharing& sharing, const services::HttpEvent& event);

// Downloads the play chosen (SharingState::downloadFile), with DOWNLOADBAR showing.
void downloadPlay(Sharing& sharing);
// The download's events. A 2xx answer holding a play document replaces the stored play of
// that name and is loaded 50 ms later in record mode, also when the window has been closed
// meanwhile; anything else is "Network error - download failed" and the stored play stays.
void onDownloadAnswer(Sharing& sharing, const Download& download, const services::HttpEvent& event);

}  // namespace sharing
