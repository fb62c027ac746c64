/*
 * Unwraps the unique_ptr from newCodecEncoder into a raw pointer, which the caller then owns and
 * must delete.
 */
#include "platform/export/codec_module.h"

#include "platform/video/codec_encoders.h"

extern "C" exporting::Encoder* korvalo_new_codec_encoder(const exporting::VideoSettings* video, const char* path,
                                                         bool replace, model::Result<>* status) {
    return platform::newCodecEncoder(*video, path, replace, *status).release();
}
