// The module korvalo-codecs.so: FFmpeg's codec encoders (MP4, WebM, PNG) behind one entry
// point, so that korvalo-export loads FFmpeg's libraries only for the formats that need them.
#pragma once

#include "export/video_output.h"

// newCodecEncoder: null with the reason in `status` when it fails.
extern "C" exporting::Encoder* korvalo_new_codec_encoder(const exporting::VideoSettings* video, const char* path,
                                                         bool replace, model::Result<>* status);

namespace platform {

constexpr const char* kCodecModule = "korvalo-codecs.so";
constexpr const char* kCodecModuleEntry = "korvalo_new_codec_encoder";
using CodecModuleEntry = decltype(&korvalo_new_codec_encoder);

// The encoder from the module beside the executable (a build) or in ../lib/korvalo from it
// (an installation), loaded when first asked for; null with the reason when it cannot load.
std::unique_ptr<exporting::Encoder> loadedCodecEncoder(const exporting::VideoSettings& video, const std::string& path,
                                                       bool replace, model::Result<>& status);

}  // namespace platform
