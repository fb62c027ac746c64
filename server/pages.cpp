#include "server/pages.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "storage/default_playbooks.h"
#include "storage/play_name.h"

namespace server {

namespace {

constexpr const char* kDocumentEnd = "</body>\n</html>\n";

std::string head(const std::string& title, const std::string& script, const std::string& extra = {}) {
    return "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, viewport-fit=cover\">\n"
           "<title>" + escapeHtml(title) + "</title>\n" + extra +
           "<link rel=\"stylesheet\" href=\"/static/site.css\">\n"
           "<script type=\"module\" src=\"/static/" + script + "\"></script>\n</head>\n";
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Every word of the search is in the name, whatever the letter case.
bool matchesSearch(const std::string& name, const std::string& search) {
    const std::string haystack = lowered(name), words = lowered(search);
    std::size_t at = 0;
    while ((at = words.find_first_not_of(' ', at)) != std::string::npos) {
        std::size_t end = words.find(' ', at);
        if (haystack.find(words.substr(at, end - at)) == std::string::npos) return false;
        at = end;
    }
    return true;
}

std::string dayOf(std::chrono::system_clock::time_point at, const char* format) {
    const std::time_t time = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    ::gmtime_r(&time, &tm);
    char text[32];
    std::size_t n = std::strftime(text, sizeof text, format, &tm);
    return std::string(text, n);
}

std::string entry(const ListedPlay& play) {
    const std::string name = storage::shownPlayName(play.fileName);
    const bool team = storage::playTeamPin(play.fileName) != storage::kNoTeamPin;
    return "<li><a href=\"/p/" + play.shareId + "\" data-name=\"" + escapeHtml(lowered(name)) + "\">" +
           "<span class=\"name\">" + escapeHtml(name) + "</span>" + (team ? "<span class=\"badge\">Team</span>" : "") +
           "<time datetime=\"" + dayOf(play.storedAt, "%Y-%m-%dT%H:%MZ") + "\">" + dayOf(play.storedAt, "%d %b %Y") +
           "</time></a></li>\n";
}

std::string transportButton(const char* id, const std::string& title, const char* icon) {
    const std::string label = title.substr(0, title.find(" ("));
    return std::string("<button type=\"button\" id=\"") + id + "\" title=\"" + title + "\" aria-label=\"" + label +
           "\"><svg viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path d=\"" + icon + "\"/></svg></button>\n";
}

std::string filters(const ListQuery& query) {
    return "<form class=\"filters\" method=\"get\" action=\"/\" role=\"search\">\n"
           "<input type=\"search\" name=\"q\" id=\"search\" placeholder=\"Search plays\" aria-label=\"Search plays\" "
           "autocomplete=\"off\" value=\"" + escapeHtml(query.search) + "\">\n"
           "<input type=\"text\" name=\"team\" id=\"team\" placeholder=\"Team PIN\" aria-label=\"Team PIN\" "
           "maxlength=\"4\" size=\"6\" autocomplete=\"off\" autocapitalize=\"characters\" spellcheck=\"false\" value=\"" +
           escapeHtml(query.team) + "\">\n<button type=\"submit\">Show</button>\n</form>\n";
}

std::string meta(const char* attribute, const std::string& key, const std::string& value) {
    return std::string("<meta ") + attribute + "=\"" + key + "\" content=\"" + escapeHtml(value) + "\">\n";
}

// What a chat or a social site shows for a pasted link: the title, the description and,
// when the server makes them, the last frame as a picture and the play as a video. Their
// addresses must be absolute, so they are left out when the server's address is not known.
std::string linkPreview(const ViewerPage& page, const std::string& summary) {
    std::string tags = meta("property", "og:type", page.previews ? "video.other" : "website") +
                       meta("property", "og:site_name", "Korvalo") + meta("property", "og:title", page.name) +
                       meta("property", "og:description", summary) + meta("name", "twitter:title", page.name) +
                       meta("name", "twitter:description", summary);
    const bool absolute = page.siteUrl.starts_with("http://") || page.siteUrl.starts_with("https://");
    if (!absolute) return tags + meta("name", "twitter:card", "summary");
    const std::string address = page.siteUrl + "p/" + page.shareId;
    tags += meta("property", "og:url", address);
    if (!page.previews) return tags + meta("name", "twitter:card", "summary");
    return tags + meta("property", "og:image", address + ".png") + meta("property", "og:image:type", "image/png") +
           meta("property", "og:image:width", "1024") + meta("property", "og:image:height", "768") +
           meta("property", "og:image:alt", "The last frame of " + page.name) +
           meta("property", "og:video", address + ".mp4") + meta("property", "og:video:type", "video/mp4") +
           meta("property", "og:video:width", "1024") + meta("property", "og:video:height", "768") +
           meta("name", "twitter:card", "summary_large_image") + meta("name", "twitter:image", address + ".png") +
           meta("name", "twitter:image:alt", "The last frame of " + page.name);
}

}  // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string listPage(std::vector<ListedPlay> plays, const ListQuery& query) {
    std::stable_sort(plays.begin(), plays.end(),
                     [](const ListedPlay& a, const ListedPlay& b) { return a.storedAt > b.storedAt; });
    const auto names = storage::defaultPlaybookNames();
    std::string sections;
    int shown = 0;
    for (int playbook = 1; playbook <= 9; ++playbook) {
        std::string items;
        int count = 0;
        for (const ListedPlay& play : plays) {
            const std::string pin = storage::playTeamPin(play.fileName);
            if (storage::playbookOf(play.fileName) != playbook) continue;
            if (pin != storage::kNoTeamPin && pin != query.team) continue;
            if (!matchesSearch(storage::shownPlayName(play.fileName), query.search)) continue;
            items += entry(play);
            ++count;
        }
        if (count == 0) continue;
        shown += count;
        sections += "<section class=\"playbook\">\n<h2>" + escapeHtml(names[playbook - 1]) +
                    " <span class=\"count\">" + std::to_string(count) + "</span></h2>\n<ul>\n" + items + "</ul>\n</section>\n";
    }
    const char* none = query.search.empty() ? "No plays have been shared yet." : "No plays match.";
    return head("Shared plays · Korvalo", "list.js") + "<body class=\"list-page\">\n<header class=\"bar\">\n" +
           "<h1>Shared plays</h1>\n<a class=\"app-link\" href=\"/app/\">Open Korvalo</a>\n" + filters(query) + "</header>\n<main>\n" + sections + "<p class=\"empty\"" +
           (shown ? " hidden" : "") + ">" + none + "</p>\n</main>\n" + kDocumentEnd;
}

std::string viewerPage(const ViewerPage& page) {
    const std::string summary = page.description.empty() ? "A hockey play drawn in Korvalo." : page.description;
    // The play and the images start loading with the page, not once the script runs.
    std::string cards = meta("name", "description", summary) + linkPreview(page, summary) +
                        "<link rel=\"preload\" href=\"/p/" + page.shareId + ".json\" as=\"fetch\" crossorigin>\n"
                        "<link rel=\"preload\" href=\"/assets/f1.png\" as=\"image\">\n"
                        "<link rel=\"modulepreload\" href=\"/static/frames.js\">\n";
    return head(page.name + " · Korvalo", "viewer.js", cards) + "<body class=\"viewer-page\" data-play=\"/p/" +
           page.shareId + ".json\">\n<header class=\"bar\">\n<a class=\"back\" href=\"/\">All plays</a>\n<h1>" +
           escapeHtml(page.name) + "</h1>\n" +
           (page.sheet ? "<a class=\"print\" href=\"/p/" + page.shareId + ".pdf\">Print</a>\n" : std::string()) +
           "</header>\n<main>\n"
           "<div class=\"stage\"><canvas id=\"rink\" width=\"1024\" height=\"658\" aria-label=\"The play on the rink\">"
           "</canvas><p class=\"status\" id=\"status\" role=\"status\">Loading the play…</p></div>\n"
           "<div class=\"controls\" id=\"controls\">\n"
           "<div class=\"transport\">\n" +
           transportButton("rewind", "Rewind (Home)", "M4 5h2v14H4zM6 12l7-7v14zM13 12l7-7v14z") +
           transportButton("back", "Step back (←)", "M6 5h2v14H6zM8 12l10-7v14z") +
           "<button type=\"button\" id=\"play\" class=\"primary\" title=\"Play (space)\" aria-label=\"Play\">"
           "<svg class=\"when-paused\" viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path d=\"M7 4.5v15L20 12z\"/></svg>"
           "<svg class=\"when-playing\" viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path d=\"M6 5h4v14H6zM14 5h4v14h-4z\"/></svg>"
           "</button>\n" +
           transportButton("forward", "Step forward (→)", "M16 5h2v14h-2zM16 12L6 19V5z") +
           "</div>\n"
           "<input type=\"range\" id=\"scrubber\" min=\"1\" max=\"1\" value=\"1\" step=\"1\" aria-label=\"Frame\">\n"
           "<div class=\"readout\"><output id=\"frame\">1 / 1</output>\n"
           "<label class=\"speed\">Speed <select id=\"speed\">"
           "<option value=\"0.25\">¼×</option><option value=\"0.5\">½×</option><option value=\"1\" selected>1×</option>"
           "<option value=\"2\">2×</option><option value=\"4\">4×</option></select></label></div>\n"
           "</div>\n"
           "<section class=\"about\">\n<p class=\"description\" id=\"description\">" + escapeHtml(page.description) +
           "</p>\n</section>\n</main>\n" + kDocumentEnd;
}

std::string notFoundPage() {
    return head("No such play · Korvalo", "list.js") +
           "<body class=\"list-page\">\n<header class=\"bar\">\n<h1>No such play</h1>\n</header>\n<main>\n"
           "<p class=\"empty\">This link names no shared play. <a href=\"/\">See all shared plays</a>.</p>\n</main>\n" +
           kDocumentEnd;
}

}  // namespace server
