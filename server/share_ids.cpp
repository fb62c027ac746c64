/*
 * Gives play file names random ids and looks them up both ways, in two maps that mirror a table
 * file of "ID NAME" lines. The constructor fills the maps from the table; later pairs go to the
 * file first and into the maps only once that write succeeded. giveIds holds the mutex from its
 * first check until append returns, so two callers cannot give one name different ids.
 */
#include "server/share_ids.h"

#include <sys/random.h>

#include <cerrno>

#include "server/line_table.h"
#include "storage/play_name.h"

namespace server {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr const char* kTable = "ids";

bool randomBytes(unsigned char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from what it has.
        ssize_t n = ::getrandom(bytes + done, count - done, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string newShareId() {
    unsigned char bytes[kShareIdLength];
    if (!randomBytes(bytes, sizeof bytes)) return {};
    std::string id;
    // For example, byte 200 gives 200 & 63 = 8, the letter I.
    for (unsigned char b : bytes) id += kAlphabet[b & 63];  // 64 letters: each byte gives 6 even bits
    return id;
}

ShareIds::ShareIds(std::filesystem::path dir) : dir_(std::move(dir)) {
    // A line cut short by a crash, or anything else that is not "ID NAME", is skipped.
    LineTable table = readLineTable(dir_ / kTable);
    problem_ = std::move(table.error);
    endsMidLine_ = table.endsMidLine;
    for (const std::string& line : table.lines) {
        // The length comes first, so that reading the separator and cutting out both parts stay
        // within the line.
        if (line.size() != kShareIdLength + 1 + storage::kPlayFileNameLength || line[kShareIdLength] != ' ') continue;
        std::string id = line.substr(0, kShareIdLength), name = line.substr(kShareIdLength + 1);
        // Of two lines with the same name or the same id, the earlier one wins.
        if (!isShareId(id) || !storage::isWellFormedPlayFileName(name) || idsByName_.contains(name) ||
            namesById_.contains(id))
            continue;
        idsByName_[name] = id;
        namesById_[id] = name;
    }
}

model::Result<std::string> ShareIds::idFor(const std::string& name) {
    if (model::Result<> given = giveIds({name}); !given.ok()) return {model::Failure::Failed, given.error};
    // giveIds passes over a malformed name without an error, so the name shows up here as a miss.
    if (std::optional<std::string> id = find(name)) return std::move(*id);
    return {model::Failure::Failed, "not a play file name"};
}

model::Result<> ShareIds::giveIds(const std::vector<std::string>& names) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> fresh;
    for (const std::string& name : names) {
        if (idsByName_.contains(name) || !storage::isWellFormedPlayFileName(name)) continue;
        std::string id;
        // An empty id means the random bytes failed; it ends the loop too, and the batch is
        // dropped before anything is written.
        do id = newShareId();
        while (!id.empty() && namesById_.contains(id));
        if (id.empty()) return {"no random share id could be made"};
        fresh.emplace_back(std::move(id), name);
    }
    if (fresh.empty()) return {};
    return append(fresh);
}

std::optional<std::string> ShareIds::find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = idsByName_.find(name);
    if (it == idsByName_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ShareIds::nameOf(std::string_view id) const {
    if (!isShareId(id)) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = namesById_.find(id);
    if (it == namesById_.end()) return std::nullopt;
    return it->second;
}

// The lines in one write, synced before an id is handed out: an id once given is never lost.
model::Result<> ShareIds::append(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string lines;
    for (const auto& [id, name] : pairs) lines += id + " " + name + "\n";
    // On failure the maps stay as they were, so find does not return an id from a failed write.
    if (model::Result<> appended = appendToLineTable(dir_ / kTable, lines, endsMidLine_); !appended.ok()) return appended;
    endsMidLine_ = false;
    for (const auto& [id, name] : pairs) {
        idsByName_[name] = id;
        namesById_[id] = name;
    }
    return {};
}

}  // namespace server
