/*
 * Returns a play's sheet from disk when a file for the same id and bytes is there, and otherwise
 * has it drawn and stores it for later calls. get() looks for the file, takes a claim, looks again
 * and only then calls draw; keep() stores the result and clears out the id's other sheets. An
 * object holds nothing but the directory, so servers that share it find each other's sheets.
 */
#include "server/sheet_files.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "server/digest.h"
#include "server/render_claim.h"

namespace server {

namespace {

// Nothing stands both for a file that is not there and for a read that broke off; get() goes on to
// draw in either case.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<SheetFile> SheetFiles::get(const std::string& id, const std::string& bytes, const Draw& draw) const {
    // The digest in the name makes changed bytes miss the older file, so a kept sheet needs no
    // further check against its play.
    const std::filesystem::path file = dir_ / (id + "-" + digestOf(bytes) + ".pdf");
    const std::string version = file.stem().string();
    if (std::optional<std::string> kept = readWhole(file)) return SheetFile{std::move(*kept), version};
    const std::atomic<bool> never{false};
    const RenderClaim claim(file, never);
    // Another server may have drawn it while this one waited for the claim.
    if (std::optional<std::string> kept = readWhole(file)) return SheetFile{std::move(*kept), version};
    std::optional<std::string> pdf = draw();
    if (!pdf) return std::nullopt;
    // Without the claim another server may be writing the same ".part" file, so the sheet is
    // handed out but not stored.
    if (claim.held()) keep(file, id, *pdf);
    return SheetFile{std::move(*pdf), version};
}

// Written whole under another name and then renamed, so that a reader never sees a part of
// it; the sheets of the id's older bytes go.
void SheetFiles::keep(const std::filesystem::path& file, const std::string& id, const std::string& pdf) const {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(pdf.data(), std::streamsize(pdf.size()));
        // The flush brings a full disk to light here, before the rename could give a cut-off file
        // its final name.
        if (!out.flush()) return (void)std::filesystem::remove(part, ec);
    }
    std::filesystem::rename(part, file, ec);
    if (ec) return (void)std::filesystem::remove(part, ec);
    const std::string prefix = id + "-";
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != file && name.starts_with(prefix) && name.ends_with(".pdf"))
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace server
