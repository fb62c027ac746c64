// The export formats' table as the places that name a file read it: an extension in any case
// names its format, a name that only looks like one names none, and the lists in messages
// follow the table.
#include <gtest/gtest.h>

#include "export/export_clip.h"
#include "export/formats.h"

using exporting::Format;

TEST(Formats, AnExtensionNamesItsFormatInAnyCase) {
    struct Case {
        const char* path;
        std::optional<Format> format;
    };
    const std::vector<Case> cases = {
        {"clip.mp4", Format::Mp4},   {"clip.MP4", Format::Mp4},  {"a.b.webm", Format::Webm},
        {"clip.Gif", Format::Gif},   {"frame.png", Format::Png}, {"clip.mp", std::nullopt},
        {"clip.mp44", std::nullopt}, {"clip", std::nullopt},     {"dir.mp4/clip", std::nullopt},
        {"clip.", std::nullopt},     {"clip.pdf", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(exporting::formatOfPath(c.path), c.format) << c.path;
}

TEST(Formats, EachRowIsFoundByItsFormatAndItsOwnExtension) {
    for (const exporting::FormatRow& row : exporting::kFormats) {
        EXPECT_EQ(&exporting::rowOf(row.format), &row) << row.label;
        EXPECT_EQ(exporting::formatOfExtension(row.extension + 1), row.format) << row.label;
        EXPECT_EQ(exporting::maxFps(row.format), row.maxFps) << row.label;
    }
}

TEST(Formats, ListsNameTheMovingFormatsOrEveryOne) {
    EXPECT_EQ(exporting::extensionList(true), ".mp4, .gif or .webm");
    EXPECT_EQ(exporting::extensionList(false), ".png, .mp4, .gif or .webm");
}
