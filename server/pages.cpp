/*
 * Builds the complete HTML of the play list, the viewer of one play and the not-found page as
 * strings, without any state kept between calls. listPage() filters, sorts and cuts the plays,
 * then groups what is left into sections of entry() items with the search form above and page
 * links below. viewerPage() joins link preview tags, preload hints, the player's controls and the
 * description. All three start with head() and finish with kDocumentEnd, each opening its own body
 * in between. Play names, descriptions and search text are escaped or percent-encoded on their way
 * into the markup, while base addresses and share ids go in as they are.
 */
#include "server/pages.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "server/previews.h"
#include "server/rink_crop.h"
#include "server/url.h"
#include "storage/default_playbooks.h"
#include "storage/play_name.h"

namespace server {

namespace {

constexpr const char* kDocumentEnd = "</body>\n</html>\n";

// Ends after the closing head tag, so that each page can open a body with its own class and
// attributes. The title is escaped here, but extra, base and script are inserted as they stand:
// extra must be finished markup, and base must end in a slash, since "static/" follows it
// directly.
std::string head(const std::string& title, const std::string& base, const std::string& script,
                 const std::string& extra = {}) {
    return "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, viewport-fit=cover\">\n"
           "<title>" + escapeHtml(title) + "</title>\n" + extra +
           "<link rel=\"stylesheet\" href=\"" + base + "static/site.css\">\n"
           "<script type=\"module\" src=\"" + base + "static/" + script + "\"></script>\n</head>\n";
}

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which the bytes of non-ASCII letters have where char is signed.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Every word of the search is in the name, whatever the letter case.
bool matchesSearch(const std::string& name, const std::string& search) {
    // Words are split at spaces only, and each may match anywhere in the name, in any order and
    // inside a longer word: "pow 2" finds "2 on 1 Power". A search that is empty or all spaces has
    // no words and matches every name.
    const std::string haystack = lowered(name), words = lowered(search);
    std::size_t at = 0;
    while ((at = words.find_first_not_of(' ', at)) != std::string::npos) {
        std::size_t end = words.find(' ', at);
        // For the last word end is npos. substr then stops at the end of the text, and the next
        // find_first_not_of from npos finds nothing, which ends the loop.
        if (haystack.find(words.substr(at, end - at)) == std::string::npos) return false;
        at = end;
    }
    return true;
}

// Formats the time in UTC, so the page does not depend on the server's time zone and the "Z" in
// the datetime format holds. gmtime_r fills a local struct rather than the shared one of gmtime,
// so concurrent calls don't disturb each other.
std::string dayOf(std::chrono::system_clock::time_point at, const char* format) {
    const std::time_t time = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    ::gmtime_r(&time, &tm);
    char text[32];
    // strftime returns 0 when the result doesn't fit in the buffer, which gives an empty string.
    // The longer format in use here takes 17 characters for a four-digit year.
    std::size_t n = std::strftime(text, sizeof text, format, &tm);
    return std::string(text, n);
}

// One list item, a single link around picture, name, badge and facts. The name is lowered before
// it is escaped for data-name, so that the lowering works on the name itself and not on entities.
std::string entry(const ListedPlay& play, const ListSite& site) {
    const std::string name = storage::shownPlayName(play.fileName);
    const bool team = storage::playTeamPin(play.fileName) != storage::kNoTeamPin;
    const std::string address = site.base + "p/" + play.shareId;
    // lengthOf may be unset, and calling an empty function would throw. No function and an empty
    // result both leave the length out of the item.
    const std::string length = site.lengthOf ? site.lengthOf(play) : "";
    // The picture is decoration: the link's name says it all.
    const std::string still = exporting::rowOf(exporting::Format::Png).extension;
    // The fixed width and height let the browser reserve the space before the lazily loaded
    // picture arrives, so the list doesn't jump.
    const std::string thumbnail = site.previews ? "<img class=\"thumb\" src=\"" + address + still +
                                                      "\" alt=\"\" loading=\"lazy\" decoding=\"async\" width=\"191\" height=\"100\">"
                                                : "";
    return "<li><a href=\"" + address + "\" data-name=\"" + escapeHtml(lowered(name)) + "\">" + thumbnail +
           "<span class=\"name\">" + escapeHtml(name) + "</span>" + (team ? "<span class=\"badge\">Team</span>" : "") +
           "<span class=\"facts\">" + (length.empty() ? "" : "<span class=\"length\">" + length + "</span>") +
           "<time datetime=\"" + dayOf(play.storedAt, "%Y-%m-%dT%H:%MZ") + "\">" + dayOf(play.storedAt, "%d %b %Y") +
           "</time></span></a></li>\n";
}

std::string svgButton(const char* id, const std::string& title, const char* icon, const std::string& attributes = {}) {
    // The label read aloud is the title without its shortcut: "Rewind (Home)" gives "Rewind".
    // Without " (" find returns npos and the whole title is used. Nothing is escaped here, so id,
    // title, icon and attributes must be ready for markup, and attributes must begin with a space.
    const std::string label = title.substr(0, title.find(" ("));
    return std::string("<button type=\"button\" id=\"") + id + "\" title=\"" + title + "\" aria-label=\"" + label + "\"" +
           attributes + "><svg viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path d=\"" + icon + "\"/></svg></button>\n";
}

// A GET form, so the search ends up in the address under the names q and team, the same ones
// pageAddress() writes. It sends no page number, as the old one would mean little for a new
// search. The maxlength limits typing in the browser and not what a request can carry.
std::string filters(const ListQuery& query, const std::string& base) {
    return "<form class=\"filters\" method=\"get\" action=\"" + base + "\" role=\"search\">\n"
           "<input type=\"search\" name=\"q\" id=\"search\" placeholder=\"Search plays\" aria-label=\"Search plays\" "
           "autocomplete=\"off\" value=\"" + escapeHtml(query.search) + "\">\n"
           "<input type=\"text\" name=\"team\" id=\"team\" placeholder=\"Team PIN\" aria-label=\"Team PIN\" "
           "maxlength=\"4\" size=\"6\" autocomplete=\"off\" autocapitalize=\"characters\" spellcheck=\"false\" value=\"" +
           escapeHtml(query.team) + "\">\n<button type=\"submit\">Show</button>\n</form>\n";
}

// attribute is the name of the key's attribute: Open Graph tags use "property", the others "name".
// Only value is escaped, so key must be a plain literal.
std::string meta(const char* attribute, const std::string& key, const std::string& value) {
    return std::string("<meta ") + attribute + "=\"" + key + "\" content=\"" + escapeHtml(value) + "\">\n";
}

// What a chat or a social site shows for a pasted link: the title, the description and,
// when the server makes them, the last frame as a picture and the play as a video (a play
// of one frame has none). Their addresses must be absolute, so they are left out when the
// server's address is not known.
std::string linkPreview(const ViewerPage& page, const std::string& summary) {
    // The same condition as in controls(), so the preview offers a video exactly when the page
    // offers downloads.
    const bool video = page.previews && page.frames >= 2;
    std::string tags = meta("property", "og:type", video ? "video.other" : "website") +
                       meta("property", "og:site_name", "Korvalo") + meta("property", "og:title", page.name) +
                       meta("property", "og:description", summary) + meta("name", "twitter:title", page.name) +
                       meta("name", "twitter:description", summary);
    const bool absolute = page.siteUrl.starts_with("http://") || page.siteUrl.starts_with("https://");
    // A siteUrl of "/" alone ends here, with the text tags and the small card, before any tag that
    // holds an address.
    if (!absolute) return tags + meta("name", "twitter:card", "summary");
    const std::string address = page.siteUrl + "p/" + page.shareId;
    tags += meta("property", "og:url", address);
    if (!page.previews) return tags + meta("name", "twitter:card", "summary");
    // Picture and video are announced with the same size. These numbers must agree with what the
    // exporter makes, because sites lay out the card from them before they load the media.
    const std::string width = std::to_string(exporting::VideoSettings::kFullWidth), height = std::to_string(kRinkCropHeight);
    const exporting::FormatRow& picture = exporting::rowOf(exporting::Format::Png);
    const exporting::FormatRow& clip = exporting::rowOf(exporting::Format::Mp4);
    tags += meta("property", "og:image", address + picture.extension) + meta("property", "og:image:type", picture.mimeType) +
            meta("property", "og:image:width", width) + meta("property", "og:image:height", height) +
            meta("property", "og:image:alt", "The last frame of " + page.name);
    if (video)
        tags += meta("property", "og:video", address + clip.extension) + meta("property", "og:video:type", clip.mimeType) +
                meta("property", "og:video:width", width) + meta("property", "og:video:height", height);
    return tags + meta("name", "twitter:card", "summary_large_image") + meta("name", "twitter:image", address + picture.extension) +
           meta("name", "twitter:image:alt", "The last frame of " + page.name);
}

// The list's address with the query and another page.
std::string pageAddress(const ListQuery& query, const std::string& base, int page) {
    // Separators are written as "&amp;" because the result goes straight into an href attribute.
    // Base "/", search "rush", team "AB12" and page 2 give "/?q=rush&amp;team=AB12&amp;page=2".
    // Empty fields are left out, and page comes last, so no separator is left dangling.
    std::string address = base + "?";
    if (!query.search.empty()) address += "q=" + percentEncoded(query.search) + "&amp;";
    if (!query.team.empty()) address += "team=" + percentEncoded(query.team) + "&amp;";
    return address + "page=" + std::to_string(page);
}

std::string pageLinks(const ListQuery& query, const ListSite& site, std::size_t total) {
    // Rounds up, so a last page that is only partly filled counts: with 50 plays to a page, 101
    // plays would make (101 + 49) / 50 = 3 pages. No plays make 0 pages, and then, as with a
    // single page, there is no navigation.
    const int pages = int((total + kPlaysPerPage - 1) / kPlaysPerPage);
    if (pages <= 1) return {};
    std::string links = "<nav class=\"pages\" aria-label=\"Pages\">\n";
    if (site.page > 1) links += "<a rel=\"prev\" href=\"" + pageAddress(query, site.base, site.page - 1) + "\">Newer plays</a>\n";
    links += "<span>Page " + std::to_string(site.page) + " of " + std::to_string(pages) + "</span>\n";
    if (site.page < pages) links += "<a rel=\"next\" href=\"" + pageAddress(query, site.base, site.page + 1) + "\">Older plays</a>\n";
    return links + "</nav>\n";
}

// A transport or tool button's icons.
constexpr const char* kRewindIcon = "M4 5h2v14H4zM6 12l7-7v14zM13 12l7-7v14z";
constexpr const char* kBackIcon = "M6 5h2v14H6zM8 12l10-7v14z";
constexpr const char* kForwardIcon = "M16 5h2v14h-2zM16 12L6 19V5z";
constexpr const char* kLoopIcon = "M7 7h10v3l4-4-4-4v3H5v6h2zM17 17H7v-3l-4 4 4 4v-3h12v-6h-2z";
constexpr const char* kLinesIcon = "M3 18l5-7 4 4 5-8 4 3-1 1.6-2.6-2L12.6 18l-4-4-4 5.2z";
constexpr const char* kShareIcon =
    "M18 15.5a3 3 0 0 0-2.3 1.1L9 13.1a3 3 0 0 0 0-2.2l6.7-3.5A3 3 0 1 0 15 5.5l-6.8 3.6a3 3 0 1 0 0 5.8l6.8 3.6A3 3 0 1 0 18 15.5z";
constexpr const char* kFullScreenIcon = "M4 4h6v2H6v4H4zM14 4h6v6h-2V6h-4zM4 14h2v4h4v2H4zM18 14h2v6h-6v-2h4z";

// A link to each moving preview, "download-mp4" and so on, named after its format.
std::string downloadLinks(const std::string& address, const std::string& file) {
    std::string links;
    for (const exporting::FormatRow& row : exporting::kFormats) {
        // Formats that don't move, or that aren't made as previews, get no link. file must already
        // be escaped, as controls() does, because it goes into the download attribute unchanged.
        if (!row.moving || !row.preview) continue;
        // The extension includes its dot, which the addresses need and the id must not have:
        // ".mp4" gives "download-mp4".
        const std::string extension = row.extension;
        links += "<a class=\"tool\" id=\"download-" + extension.substr(1) + "\" href=\"" + address + extension +
                 "\" download=\"" + file + extension + "\" title=\"Download the " + row.noun + " (" + row.label + ")\">" +
                 row.label + "</a>\n";
    }
    return links;
}

// The slider from 1 to 1, the "1 / 1" and the "0.0 s" hold for any play: the markup is written
// without the play's frames. The play button carries both of its icons, told apart by class, so
// switching between them needs no change of markup.
std::string controls(const ViewerPage& page) {
    const std::string address = page.base + "p/" + page.shareId;
    const bool video = page.previews && page.frames >= 2;
    const std::string downloads = video ? downloadLinks(address, escapeHtml(page.name)) : "";
    return "<div class=\"controls\" id=\"controls\">\n"
           "<input type=\"range\" id=\"scrubber\" min=\"1\" max=\"1\" value=\"1\" step=\"1\" aria-label=\"Frame\">\n"
           "<div class=\"row\">\n<div class=\"transport\">\n" +
           svgButton("rewind", "Rewind (Home)", kRewindIcon) + svgButton("back", "Step back (,)", kBackIcon) +
           "<button type=\"button\" id=\"play\" class=\"primary\" title=\"Play (space or K)\" aria-label=\"Play\">"
           "<svg class=\"when-paused\" viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path d=\"M7 4.5v15L20 12z\"/></svg>"
           "<svg class=\"when-playing\" viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path d=\"M6 5h4v14H6zM14 5h4v14h-4z\"/></svg>"
           "</button>\n" +
           svgButton("forward", "Step forward (.)", kForwardIcon) +
           "</div>\n<div class=\"readout\"><span id=\"frame\">1 / 1</span><span id=\"time\">0.0 s</span></div>\n"
           "<div class=\"tools\">\n"
           "<label class=\"speed\"><span class=\"label\">Speed</span> <select id=\"speed\" aria-label=\"Speed\">"
           "<option value=\"0.25\">¼×</option><option value=\"0.5\">½×</option><option value=\"1\" selected>1×</option>"
           "<option value=\"2\">2×</option><option value=\"4\">4×</option></select></label>\n" +
           svgButton("loop", "Loop (R)", kLoopIcon, " aria-pressed=\"false\"") +
           "<button type=\"button\" id=\"ab\" class=\"tool\" title=\"Repeat from A to B: set A here (A)\" "
           "aria-label=\"Repeat from A to B: set A here\">A–B</button>\n" +
           svgButton("lines", "Path lines: all (P)", kLinesIcon) + svgButton("share", "Share a link to this frame (S)", kShareIcon) +
           downloads + svgButton("fullscreen", "Full screen (F)", kFullScreenIcon) + "</div>\n</div>\n</div>\n";
}

}  // namespace

// Cuts after a number of UTF-8 characters rather than bytes, so no character is split. Text within
// the limit comes back unchanged, and the ellipsis comes on top of the limit: "añb" cut to 2 stops
// at byte 3, after both bytes of "ñ", and gives "añ…".
std::string clippedText(std::string_view text, std::size_t chars) {
    std::size_t at = 0, count = 0;
    while (at < text.size() && count < chars) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;  // within one character
        ++count;
    }
    if (at >= text.size()) return std::string(text);
    return std::string(text.substr(0, at)) + "…";
}

// A single pass over the input, so the ampersands it writes are not escaped again. Calling it on
// its own result would do that and show entities as text, so text must be escaped once, at the
// point where it enters the markup. Both quote characters are replaced so that a value can't end
// the attribute it stands in.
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

// Takes the plays by value because it filters and sorts its own copy. Filtering comes before the
// cut into pages, so page numbers and links count only plays that match.
std::string listPage(std::vector<ListedPlay> plays, const ListQuery& query, const ListSite& site) {
    std::erase_if(plays, [&](const ListedPlay& play) {
        // Plays without a PIN stay whatever team is asked for. Those with one stay only if it
        // equals query.team exactly, with no change of letter case here. The name must match the
        // search in both cases.
        const std::string pin = storage::playTeamPin(play.fileName);
        return (pin != storage::kNoTeamPin && pin != query.team) ||
               !matchesSearch(storage::shownPlayName(play.fileName), query.search);
    });
    // By playbook, then newest first: the pages cut that order.
    std::stable_sort(plays.begin(), plays.end(), [](const ListedPlay& a, const ListedPlay& b) {
        // A play without a playbook sorts as 0, ahead of playbook 1. Sorting by playbook first
        // also puts equal playbooks side by side, which the grouping below relies on to make one
        // section of each.
        const int x = storage::playbookOf(a.fileName).value_or(0), y = storage::playbookOf(b.fileName).value_or(0);
        return x != y ? x < y : a.storedAt > b.storedAt;
    });
    // A page below 1 counts as the first. A page past the end is held to the number of plays, so
    // first equals end, the range is empty and no index goes out of bounds.
    const std::size_t first = std::min(plays.size(), std::size_t(std::max(1, site.page) - 1) * kPlaysPerPage);
    const std::size_t end = std::min(plays.size(), first + kPlaysPerPage);
    const auto names = storage::defaultPlaybookNames();
    std::string sections;
    // The loop has no step of its own: the inner loop moves i on. It takes at least one play each
    // time, since the play at i has the playbook just read from it, so the outer loop ends.
    for (std::size_t i = first; i < end;) {
        const std::optional<int> playbook = storage::playbookOf(plays[i].fileName);
        std::string items;
        // Counts the plays of this section on this page. A playbook that runs over a page break
        // gets a heading on both pages, each with its own count.
        int count = 0;
        for (; i < end && storage::playbookOf(plays[i].fileName) == playbook; ++i, ++count) items += entry(plays[i], site);
        // Playbook numbers start at 1 and the names at index 0, so playbook 3 takes names[2]. No
        // playbook, or a number outside 1 to 9, is titled "Other"; the check must come before the
        // lookup.
        const std::string title = playbook && *playbook >= 1 && *playbook <= 9 ? names[*playbook - 1] : "Other";
        sections += "<section class=\"playbook\">\n<h2>" + escapeHtml(title) + " <span class=\"count\">" +
                    std::to_string(count) + "</span></h2>\n<ul>\n" + items + "</ul>\n</section>\n";
    }
    // The message is put into the page even when plays are listed, and is then only hidden.
    const char* none = query.search.empty() ? "No plays have been shared yet." : "No plays match.";
    return head("Shared plays · Korvalo", site.base, "list.js") + "<body class=\"list-page\">\n<header class=\"bar\">\n" +
           "<h1>Shared plays</h1>\n<a class=\"app-link\" href=\"" + site.base + "app/\">Open Korvalo</a>\n" +
           filters(query, site.base) + "</header>\n<main>\n" + sections + "<p class=\"empty\"" +
           (first < end ? " hidden" : "") + ">" + none + "</p>\n" + pageLinks(query, site, plays.size()) + "</main>\n" +
           kDocumentEnd;
}

std::string viewerPage(const ViewerPage& page) {
    // The summary is used for the description tag and the link preview and may be shortened. The
    // about section further down shows the full description, and stays empty when there is none.
    const std::string summary =
        page.description.empty() ? "A hockey play drawn in Korvalo." : clippedText(page.description, kMetaDescriptionChars);
    const std::string address = page.base + "p/" + page.shareId;
    // The play and the images start loading with the page, not once the script runs.
    std::string cards = meta("name", "description", summary) + linkPreview(page, summary) +
                        "<link rel=\"preload\" href=\"" + address + ".json\" as=\"fetch\" crossorigin>\n"
                        "<link rel=\"preload\" href=\"" + page.base + "assets/f1.png\" as=\"image\">\n"
                        "<link rel=\"modulepreload\" href=\"" + page.base + "static/frames.js\">\n";
    // The note appears only when previews exist and the play has more frames than they cover; at
    // exactly kPreviewFrames nothing is missing from them.
    const bool cut = page.previews && page.frames > kPreviewFrames;
    const std::string note = cut ? "<p class=\"note\">The video and the animation show the play's first minute.</p>\n" : "";
    // The body carries the addresses of the play's data and of the site as data attributes, which
    // a script can read without working them out from the page's own address. The JSON address
    // must stay the same as in the preload link above, or the browser would load the play twice.
    return head(page.name + " · Korvalo", page.base, "viewer.js", cards) + "<body class=\"viewer-page\" data-play=\"" +
           address + ".json\" data-base=\"" + page.base + "\">\n<div class=\"screen\">\n<header class=\"bar\">\n"
           "<a class=\"back\" href=\"" + page.base + "\">All plays</a>\n<h1 title=\"" + escapeHtml(page.name) + "\">" +
           escapeHtml(page.name) + "</h1>\n" +
           (page.sheet ? "<a class=\"print\" href=\"" + address + ".pdf\">Print</a>\n" : std::string()) +
           "</header>\n<main class=\"player\" id=\"player\">\n"
           "<div class=\"stage\" id=\"stage\"><canvas id=\"rink\" width=\"1024\" height=\"544\" "
           "aria-label=\"The play on the rink: tap to play or pause, double tap for full screen\"></canvas>"
           "<p class=\"status\" id=\"status\" role=\"status\">Loading the play…</p></div>\n" +
           controls(page) + "<p class=\"notice\" id=\"notice\" role=\"status\"></p>\n</main>\n</div>\n"
           "<section class=\"about\" aria-label=\"About the play\">\n<p class=\"description\" id=\"description\">" + escapeHtml(page.description) +
           "</p>\n" + note + "</section>\n" + kDocumentEnd;
}

// Uses the list page's script and body class but has no search form and no plays, only a link back
// to the list. It returns just the markup, so the response status is up to the caller.
std::string notFoundPage(const std::string& base) {
    return head("No such play · Korvalo", base, "list.js") +
           "<body class=\"list-page\">\n<header class=\"bar\">\n<h1>No such play</h1>\n</header>\n<main>\n"
           "<p class=\"empty\">This link names no shared play. <a href=\"" + base + "\">See all shared plays</a>.</p>\n</main>\n" +
           kDocumentEnd;
}

}  // namespace server
