/*
 * Lays out plays as a PDF with one landscape page each, drawn by cairo into memory. Files are read
 * into SheetPlay values, playSheetPdf turns these into bytes, and the bytes are either returned or
 * written through a PendingFile. Text and layout are in points, while drawRinkBox switches to
 * content-area units for the rink and the play on it. An empty byte string stands for failure
 * along the way.
 */
#include "platform/export/play_sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/notation.h"
#include "platform/video/pending_file.h"
#include "model/looks.h"
#include "storage/play_document.h"
#include "storage/play_name.h"
#include "storage/settings.h"
#include "tools/fonts.h"
#include "tools/rink.h"
#include "tools/text.h"
#include "tools/tokens.h"

namespace platform {

namespace {

// Points (1/72 inch), landscape.
struct PageSize {
    double width, height;
};
// Cairo's points are 1/72 inch, so A4's 297 mm side is 297 / 25.4 * 72 = 841.89.
PageSize sizeOf(Paper paper) { return paper == Paper::A4 ? PageSize{841.89, 595.28} : PageSize{792, 612}; }

constexpr double kMargin = 36;
// The part of the app's 1024 x 768 content area that the sheet shows: the rink (1024 x 493
// at its centre) with room for half a player around it, as the browser viewer shows it.
constexpr double kViewTop = 112, kViewWidth = 1024, kViewHeight = 544;
// Half of 2048 x 986 is 1024 x 493, and centred on 768 its top is (768 - 493) / 2 = 137.5. The
// view from 112 to 656 thus leaves 25.5 units above and below the rink, more than half of a
// 36-unit token. These values depend on each other and have to change together.
constexpr double kRinkTop = 137.5, kRinkImageScale = 0.5;  // f1.png is drawn at twice the units
constexpr double kRinkImageWidth = 2048, kRinkImageHeight = 986, kRinkImageMargin = 10;
constexpr double kToken = 36;
constexpr double kBelowRink = 104;  // room for the description and the legend

void setInk(cairo_t* cr, int player) {
    model::Ink ink = model::inkOf(player);
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
}

// The stroke must hold at least one point, as the first is read without a test. The colour is the
// caller's to set.
void strokeLine(cairo_t* cr, const model::Stroke& s) {
    cairo_set_line_width(cr, s.width);
    cairo_move_to(cr, s.points[0].x, s.points[0].y);
    for (size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
    cairo_stroke(cr);
}

void strokeAll(cairo_t* cr, const std::vector<model::Stroke>& strokes) {
    for (const model::Stroke& s : strokes) {
        setInk(cr, s.player);
        strokeLine(cr, s);
    }
}

// Every player's path, with his passes and shots.
void drawNotation(cairo_t* cr, const std::vector<model::Frame>& frames) {
    // A play of one or two frames gets no lines at all.
    if (frames.size() < 3) return;
    // Worked out once for the whole play, then picked by player in the loop.
    const std::vector<model::Flight> flights = model::flightsOf(frames);
    for (int k = 1; k <= model::kPlayers; ++k) {
        model::PlayerPath path = model::pathOf(frames, k);
        // Without a starting dot the player is passed over, his passes and shots included.
        if (!path.dot) continue;
        setInk(cr, k);
        // The fill or stroke before this has cleared cairo's current path, so no line joins the
        // dot to earlier drawing.
        cairo_arc(cr, path.dot->x, path.dot->y, model::kDotRadius, 0, 2 * M_PI);
        cairo_fill(cr);
        strokeAll(cr, model::strokesOf(path));
        for (const model::Flight& f : flights)
            if (f.player == k) strokeAll(cr, model::strokesOf(f));
    }
}

// The things on the rink where the play starts: pylons, loose pucks, each player where he
// first shows.
void drawStart(cairo_t* cr, const Fonts& fonts, const exporting::Clip& clip) {
    // The clip must have at least one frame.
    const model::Frame& first = clip.frames.front();
    for (int j = 1; j <= model::kPylons; ++j) {
        int at = model::pylonBase(j);
        if (first.get(at + model::pylon_slot::visible).isTrue())
            draw_pylon(cr, first.get(at + model::pylon_slot::x).num(), first.get(at + model::pylon_slot::y).num(), kToken);
    }
    for (int b = 1; b <= model::kBalls; ++b) {
        int at = model::ballBase(b);
        // A ball whose x is absent from the frame is passed over before its onRink mark counts.
        if (!first.get(at + model::ball_slot::x).isAbsent() && first.get(at + model::ball_slot::onRink).isTrue())
            draw_puck(cr, first.get(at + model::ball_slot::x).num(), first.get(at + model::ball_slot::y).num(), kToken);
    }
    for (int k = 1; k <= model::kPlayers; ++k) {
        // Someone who comes on later is drawn where he first appears, so the players on one page
        // may be taken from different frames.
        auto shown = std::find_if(clip.frames.begin(), clip.frames.end(), [k](const model::Frame& f) { return model::showsPlayer(f, k); });
        if (shown == clip.frames.end()) continue;
        int at = model::playerBase(k);
        bool carrying = shown->get(at + model::player_slot::ball).num() > 0;
        // Players 1 to 11 are red and the rest blue. A carrier gets his team's look with the ball,
        // 1 or 21, whatever the clip says; others use the clip's list, which counts from 0 while
        // `k` counts from 1.
        int look = carrying ? (k <= 11 ? model::kRedWithBall : model::kBlueWithBall) : clip.looks[size_t(k - 1)];
        std::optional<Look> drawn = player_look(look);
        // A look number that has no drawing falls back to the team's plain one, 2 or 22.
        if (!drawn) drawn = player_look(k <= 11 ? model::kRedPlain : model::kBluePlain);
        draw_player(cr, fonts, shown->get(at + model::player_slot::x).num(), shown->get(at + model::player_slot::y).num(), kToken, *drawn);
    }
}

// The rink with the play, in the box at (x, y) `width` points across.
void drawRinkBox(cairo_t* cr, const Fonts& fonts, const exporting::Clip& clip, double x, double y, double width) {
    double scale = width / kViewWidth;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, kViewHeight * scale);
    // Set in page points before any scaling, the clip keeps whatever leaves the view off the text
    // around it. The last cairo_restore lifts it.
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Cairo applies the latest transform first: a content point is moved up by 112, then scaled,
    // then moved to the box. At scale 0.5, content point (100, 212) lands 50 right of and 50 below
    // the box's corner.
    cairo_translate(cr, 0, -kViewTop);
    // The picture's own offset and half scale stay inside this inner pair, so the lines and
    // players that follow are in content units again.
    cairo_save(cr);
    cairo_translate(cr, 0, kRinkTop);
    cairo_scale(cr, kRinkImageScale, kRinkImageScale);
    draw_rink(cr, fit_rink(kRinkImageMargin, kRinkImageMargin, kRinkImageWidth - 2 * kRinkImageMargin,
                           kRinkImageHeight - 2 * kRinkImageMargin));
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The lines go first, so that the pylons, pucks and players lie on top of them.
    if (clip.showLines) drawNotation(cr, clip.frames);
    drawStart(cr, fonts, clip);
    cairo_restore(cr);
}

// One sample of each line, drawn by the same rules as the play's, with its name.
void drawLegend(cairo_t* cr, const Fonts& fonts, double x, double y, double width) {
    using model::NotePoint;
    const double sample = 54, rowHeight = 20, column = width / 2;
    // Entries run across and then down: with a width of 300, entry 3 lies 150 to the right and 20
    // down.
    auto place = [&](int i) { return NotePoint{x + (i % 2) * column, y + (i / 2) * rowHeight}; };
    auto path = [&](NotePoint at, bool carry, double code) {
        model::PlayerPath p;
        p.player = 1;
        // Six pieces of 9 points each, joined end to end, make up the 54-point sample.
        for (int s = 0; s < 6; ++s)
            p.segments.push_back({{at.x + s * sample / 6, at.y}, {at.x + (s + 1) * sample / 6, at.y}, carry});
        NotePoint tip{at.x + sample, at.y};
        p.mark = model::EndMark{tip, *model::endMarkArms(tip, {at.x, at.y}, code)};
        return model::strokesOf(p);
    };
    auto flight = [&](NotePoint at, model::Flight::Kind kind) {
        // Clear of no tokens: the sample is drawn whole.
        model::Flight f{kind, 1, kind == model::Flight::Kind::Pass ? 1 : 0, {at.x - 16, at.y}, {at.x + sample + 16, at.y}};
        if (kind == model::Flight::Kind::Shot) f.to.x = at.x + sample + 8;
        return model::strokesOf(f);
    };
    struct Entry {
        const char* name;
        std::vector<model::Stroke> strokes;
    };
    // The last number given to path is the code from which endMarkArms makes the end mark, 2 for
    // the stop and 0 for the others.
    const Entry entries[] = {
        {"Skating", path(place(0), false, 0)},
        {"Carrying the puck", path(place(1), true, 0)},
        {"Pass", flight(place(2), model::Flight::Kind::Pass)},
        {"Shot", flight(place(3), model::Flight::Kind::Shot)},
        {"Stop or block", path(place(4), false, 2)},
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_font(cr, fonts, Font::Sans, 9);
    for (size_t i = 0; i < std::size(entries); ++i) {
        strokeAll(cr, entries[i].strokes);
        NotePoint at = place(int(i));
        // strokeAll leaves the sample's ink as the colour, so the text colour is set anew for each
        // name.
        cairo_set_source_rgb(cr, 0.08, 0.11, 0.15);
        draw_text(cr, at.x + sample + 12, at.y + 3, entries[i].name);
    }
    cairo_set_source_rgb(cr, 0.35, 0.38, 0.42);
    // Five entries fill three rows, so this sentence takes the fourth.
    draw_text(cr, x, y + 3 * rowHeight, "Red and blue: the two teams' lines. The dot marks where a path starts.");
}

void drawPlayPage(cairo_t* cr, const Fonts& fonts, const SheetPlay& play, PageSize page) {
    cairo_set_source_rgb(cr, 0.08, 0.11, 0.15);
    set_font(cr, fonts, Font::SansBold, 20);
    draw_text(cr, kMargin, kMargin + 16, play.name);
    set_font(cr, fonts, Font::Sans, 11);
    cairo_set_source_rgb(cr, 0.35, 0.38, 0.42);
    draw_text(cr, kMargin, kMargin + 34, "Playbook: " + play.playbook);
    draw_text(cr, page.width - kMargin, kMargin + 16, "Korvalo", Align::Right);

    const double top = kMargin + 46, available = page.width - 2 * kMargin;
    // The rink is as wide as the margins allow, unless its height would then eat into the room
    // below. On A4 the height would allow (595.28 - 82 - 104) * 1024 / 544 = 770.4, so the 769.89
    // between the margins decides; on letter it is 720 against 801.9.
    double width = std::min(available, (page.height - top - kBelowRink) * kViewWidth / kViewHeight);
    drawRinkBox(cr, fonts, play.clip, kMargin + (available - width) / 2, top, width);

    // On A4 this is 82 + 409 + 20 = 511, which leaves about 48 points above the bottom margin for
    // the description.
    const double below = top + width * kViewHeight / kViewWidth + 20;
    const double legendWidth = 300, textWidth = available - legendWidth - 24;
    cairo_set_source_rgb(cr, 0.08, 0.11, 0.15);
    set_font(cr, fonts, Font::SansBold, 10);
    draw_text(cr, kMargin, below, "Description");
    set_font(cr, fonts, Font::Sans, 10);
    // A description too long for the space is cut off by this clip; it does not run on to another
    // page.
    cairo_save(cr);
    cairo_rectangle(cr, kMargin, below + 2, textWidth, page.height - kMargin - below);
    cairo_clip(cr);
    draw_wrapped(cr, kMargin, below + 15, textWidth, 13, play.description.empty() ? "(none)" : play.description);
    cairo_restore(cr);
    drawLegend(cr, fonts, page.width - kMargin - legendWidth, below, legendWidth);
}

void drawContentsPage(cairo_t* cr, const Fonts& fonts, const std::string& playbook, const std::vector<SheetPlay>& plays,
                      PageSize page) {
    cairo_set_source_rgb(cr, 0.08, 0.11, 0.15);
    set_font(cr, fonts, Font::SansBold, 22);
    draw_text(cr, kMargin, kMargin + 18, playbook);
    set_font(cr, fonts, Font::Sans, 11);
    cairo_set_source_rgb(cr, 0.35, 0.38, 0.42);
    draw_text(cr, kMargin, kMargin + 38, std::to_string(plays.size()) + (plays.size() == 1 ? " play" : " plays"));
    const double lineHeight = 18;
    // Two columns when one is not enough.
    const int perColumn = int((page.height - 2 * kMargin - 60) / lineHeight);
    const double columnWidth = (page.width - 2 * kMargin) / 2;
    set_font(cr, fonts, Font::Sans, 12);
    cairo_set_source_rgb(cr, 0.08, 0.11, 0.15);
    for (size_t i = 0; i < plays.size(); ++i) {
        // On A4 a column holds (595.28 - 72 - 60) / 18, cut to 25 lines, so index 25 opens the
        // second column.
        int column = int(i) / perColumn;
        // Plays beyond the second column get no line here, though playSheetPdf still makes their
        // pages and outline entries.
        if (column > 1) break;
        double x = kMargin + column * columnWidth, y = kMargin + 70 + (int(i) % perColumn) * lineHeight;
        draw_text(cr, x, y, plays[i].name);
        // The contents take page 1, so the play at index 0 is on page 2. This holds as long as the
        // contents stay on one page and the plays are drawn in this order.
        draw_text(cr, x + columnWidth - 24, y, "page " + std::to_string(i + 2), Align::Right);
    }
}

// Cairo delivers the PDF in pieces. `closure` is the string given when the surface was made, and
// it has to outlive that surface.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A file that cannot be opened gives the same empty string as an empty file.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::array<std::string, 9> playbookNamesIn(const std::filesystem::path& dir) {
    std::string bytes = readFile(dir / "settings.json");
    // With exceptions turned off, bad JSON gives a discarded value. That is not an object, so a
    // missing or broken settings file leads to the default names.
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    return j.is_object() ? storage::Settings::fromJson(j).playbookNames : storage::defaultPlaybookNames();
}

std::optional<SheetPlay> sheetPlayOfBytes(const std::string& file, const std::string& bytes, const std::array<std::string, 9>& names) {
    auto clip = exporting::clipFromPlayFile(bytes);
    auto document = storage::parsePlayDocument(bytes);
    // The clip and the document are parsed separately from the same bytes, and a play needs both.
    if (!clip || !document) return std::nullopt;
    std::optional<int> playbook = storage::playbookOf(file);
    // A file outside the play naming scheme shows its name without the extension: "drill.json"
    // becomes "drill".
    std::string name = storage::isPlayFileName(file) ? storage::shownPlayName(file) : std::filesystem::path(file).stem().string();
    // Playbooks count from 1 and the names from 0. A file that belongs to no playbook gets an
    // empty playbook name.
    return SheetPlay{name, playbook ? names[size_t(*playbook - 1)] : "", document->description, std::move(*clip)};
}

std::optional<SheetPlay> sheetPlayOf(const std::filesystem::path& path, const std::array<std::string, 9>& names) {
    return sheetPlayOfBytes(path.filename().string(), readFile(path), names);
}

}  // namespace

// Only these spellings are known; "LETTER", for one, gives nullopt.
std::optional<Paper> paperNamed(const std::string& name) {
    if (name == "a4" || name == "A4") return Paper::A4;
    if (name == "letter" || name == "Letter") return Paper::Letter;
    return std::nullopt;
}

// Returns the whole PDF, or an empty string with the reason in `error`. Plays become pages in the
// order given, after the contents page if there is one.
std::string playSheetPdf(const std::vector<SheetPlay>& plays, Paper paper, const std::optional<std::string>& contents,
                         std::string& error) {
    std::optional<Fonts> fonts = Fonts::load(&error);
    if (!fonts) return {};
    const PageSize page = sizeOf(paper);
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, page.width, page.height);
    cairo_t* cr = cairo_create(surface);
    int pageNumber = 1;
    if (contents) {
        drawContentsPage(cr, *fonts, *contents, plays, page);
        cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, contents->c_str(), "page=1", CAIRO_PDF_OUTLINE_FLAG_OPEN);
        cairo_show_page(cr);
        ++pageNumber;
    }
    for (const SheetPlay& play : plays) {
        drawPlayPage(cr, *fonts, play, page);
        // Outline links go by page number, so the count has to rise with every cairo_show_page.
        // The first play is page 2 after a contents page, else page 1.
        std::string link = "page=" + std::to_string(pageNumber++);
        cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, play.name.c_str(), link.c_str(), cairo_pdf_outline_flags_t{});
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing sends the rest of the PDF to appendBytes, so the bytes are complete only after it.
    // The status is read afterwards to cover that step too, and before the surface is destroyed.
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot draw the PDF: ") + cairo_status_to_string(status);
        return {};
    }
    return bytes;
}

std::optional<SheetPlay> sheetPlayFromFile(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has an empty parent path, so the settings are then looked for in the
    // current folder.
    return sheetPlayOf(p, playbookNamesIn(p.parent_path().empty() ? "." : p.parent_path()));
}

// `playbook` must be 1 to 9, as it indexes the nine names. `playbookName` is filled in even when
// no play is found.
std::vector<SheetPlay> sheetPlaysOfPlaybook(const std::string& dir, int playbook, std::string& playbookName) {
    const std::array<std::string, 9> names = playbookNamesIn(dir);
    playbookName = names[size_t(playbook - 1)];
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code overload, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string file = entry.path().filename().string();
        if (entry.is_regular_file(ec) && storage::isPlayFileName(file) && storage::playbookOf(file) == playbook)
            files.push_back(entry.path());
    }
    std::vector<SheetPlay> plays;
    for (const auto& f : files)
        if (auto play = sheetPlayOf(f, names)) plays.push_back(std::move(*play));
    // Directory order is unspecified, so the pages are put in order by shown name. The comparison
    // goes character by character: "Play 10" comes before "Play 2".
    std::sort(plays.begin(), plays.end(), [](const SheetPlay& a, const SheetPlay& b) { return a.name < b.name; });
    return plays;
}

// Works from bytes alone, with no folder to read settings from, so the playbook carries its
// default name. A failure gives nullopt and its reason is dropped.
std::optional<std::string> playSheetOfFile(const std::string& fileName, const std::string& bytes) {
    auto play = sheetPlayOfBytes(fileName, bytes, storage::defaultPlaybookNames());
    if (!play) return std::nullopt;
    std::string error;
    std::string pdf = playSheetPdf({*play}, Paper::A4, std::nullopt, error);
    if (pdf.empty()) return std::nullopt;
    return pdf;
}

model::Result<> writePlaySheet(const std::string& path, const std::vector<SheetPlay>& plays, Paper paper,
                                 const std::optional<std::string>& contents) {
    std::string error;
    std::string pdf = playSheetPdf(plays, paper, contents, error);
    // The sheet is complete in memory before the output is opened, so a drawing error never
    // touches the target.
    if (pdf.empty()) return error;
    model::Result<> status;
    auto file = PendingFile::create(path, true, status);
    if (file) status = file->write(pdf.data(), pdf.size());
    // Commits only after the full write succeeded; otherwise the first failure is what the caller
    // gets.
    if (file && status.ok()) status = file->commit();
    return status;
}

model::Result<> writeAppPlaySheet(const exporting::SheetRequest& r) {
    return writePlaySheet(r.path, {SheetPlay{r.name, r.playbook, r.description, r.clip}}, Paper::A4, std::nullopt);
}

}  // namespace platform
