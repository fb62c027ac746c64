// settings.json holding any bytes, read by the start-up sequence with its migrations and the
// saves that follow. What start-up leaves on disk must read back as the record it uses.
#include <cstddef>
#include <cstdint>

#include "fuzz_docs.h"
#include "storage/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::Docs docs;
    docs.write("settings.json", data, size);
    storage::Settings settings = storage::loadSettingsAtStartup(docs.files, "http://127.0.0.1:8080/");

    auto saved = docs.files.loadTable("settings.json", storage::kMaxSettingsBytes);
    if (!saved || storage::Settings::fromJson(*saved).toJson() != settings.toJson()) __builtin_trap();
    return 0;
}
