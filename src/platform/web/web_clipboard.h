// The system clipboard in the browser. Copying goes to navigator.clipboard; the browser reads
// it only asynchronously, so the page keeps the text of the last paste event or clipboard
// read (pre.js), and text() answers that.
#pragma once

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/clipboard.h"

namespace web {

// The kept text, in memory the caller frees.
EM_JS(char*, keptClipboardText, (), {
    var text = Module.korvaloClipboard || "";
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

class WebClipboard : public engine::Clipboard {
public:
    std::string text() const override {
        char* t = keptClipboardText();
        std::string out = t ? t : "";
        std::free(t);
        return out;
    }
    void setText(const std::string& text) override {
        EM_ASM({ Module.korvaloCopy(UTF8ToString($0)); }, text.c_str());
    }
};

}  // namespace web
