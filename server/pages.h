// The pages a browser gets: the list of shared plays and the viewer of one play. Every
// text that comes from a play (its name, its description) is escaped, so it shows as text
// and never as markup.
#pragma once

#include <chrono>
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

// The plays without a team, and those of query.team, grouped by playbook, newest first.
std::string listPage(std::vector<ListedPlay> plays, const ListQuery& query);

struct ViewerPage {
    std::string shareId;
    std::string name;
    std::string description;
    std::string siteUrl;    // the server's address ending in "/"; "/" alone when it is not known
    bool previews = false;  // the server makes the play's pictures: the page's link preview shows them
    bool sheet = false;     // the server makes the play sheet: the page links to it to print
};

std::string viewerPage(const ViewerPage& page);
// The page of an address that names no play.
std::string notFoundPage();

}  // namespace server
