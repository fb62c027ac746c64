// The system clipboard through SDL.
#pragma once

#include <SDL.h>

#include "engine/clipboard.h"

namespace desktop {

class SdlClipboard : public engine::Clipboard {
public:
    std::string text() const override {
        // The buffer belongs to the caller and must go back through SDL_free, so the text is
        // copied out first; a null reads as empty text.
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
    void setText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) SDL_Log("cannot copy: %s", SDL_GetError());
    }
};

}  // namespace desktop
