// The files an export writes: one row per format, read by everything that names, offers,
// encodes or serves one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exporting {

enum class Format { Mp4, Webm, Gif, Png };

struct FormatRow {
    Format format;
    const char* label;      // as the Export window offers it
    const char* extension;  // with its dot
    const char* mimeType;
    bool moving;       // a clip; else one still picture
    bool needsCodecs;  // written through FFmpeg's codecs, so not where there are none (a browser)
    int maxFps;
    bool preview;  // made by the server for a share link; a moving one is offered for download
    const char* noun;  // what one file of it is, as a download link names it
};

// In the order the Export window offers the moving ones and the server queues a new play's
// previews: the still first, the GIF last (the one refused to a client that queues too many
// renders at once).
inline constexpr FormatRow kFormats[] = {
    {Format::Png, "PNG", ".png", "image/png", false, false, 60, true, "picture"},
    {Format::Mp4, "MP4", ".mp4", "video/mp4", true, true, 60, true, "video"},
    {Format::Gif, "GIF", ".gif", "image/gif", true, false, 50, true, "animation"},
    {Format::Webm, "WebM", ".webm", "video/webm", true, true, 60, false, "video"},
};

constexpr const FormatRow& rowOf(Format format) {
    for (const FormatRow& row : kFormats)
        if (row.format == format) return row;
    return kFormats[0];  // every format has its row
}

// The format of an extension without its dot ("mp4"), in any case; none for any other.
std::optional<Format> formatOfExtension(std::string_view extension);

// ".mp4, .gif or .webm": the extensions of the moving formats, or of every one.
std::string extensionList(bool movingOnly);

}  // namespace exporting
