// The pages a browser gets: the list of shared plays and the viewer of one play. Every
// text that comes from a play (its name, its description) is escaped, so it shows as text
// and never as markup.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/play_store.h"

namespace server {

// Text made safe for HTML element content and for quoted attribute values.
std::string escapeHtml(std::string_view text);

struct ListQuery {
    std::string search;  // words the play name must contain, any letter case
    std::string team;    // a team PIN: its plays are listed too
};

inline constexpr std::size_t kPlaysPerPage = 100;
// The most of a description the meta tags carry.
inline constexpr std::size_t kMetaDescriptionChars = 300;

// How a list page links to the rest of the site.
struct ListSite {
    std::string base = "/";  // the path every address of the pages starts with, ending in "/"
    int page = 1;            // from 1: which kPlaysPerPage plays of the list are shown
    bool previews = false;   // the server makes pictures of the plays: each entry shows its own
    // The length of a play as "0:42", or empty when it is not known; none: no lengths.
    std::function<std::string(const ListedPlay&)> lengthOf;
};

// The plays without a team, and those of query.team, grouped by playbook, newest first, a
// page of them, with links to the pages before and after.
std::string listPage(std::vector<ListedPlay> plays, const ListQuery& query, const ListSite& site = {});

struct ViewerPage {
    std::string shareId;
    std::string name;
    std::string description;
    std::string siteUrl;    // the server's address ending in "/"; "/" alone when it is not known
    bool previews = false;  // the server makes the play's pictures: the page's link preview shows them
    bool sheet = false;     // the server makes the play sheet: the page links to it to print
    int frames = 0;         // the play's length: a video preview only from two frames on
    std::string base = "/";  // the path every address of the page starts with, ending in "/"
};

std::string viewerPage(const ViewerPage& page);
// The page of an address that names no play.
std::string notFoundPage(const std::string& base = "/");
// At most `chars` characters of text (whole UTF-8 sequences), with "…" when it was cut.
std::string clippedText(std::string_view text, std::size_t chars);

}  // namespace server
