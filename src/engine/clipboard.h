// The system clipboard's text, as the platform offers it.
#pragma once

#include <string>

namespace engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Whatever the clipboard holds: any bytes, not necessarily valid UTF-8.
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

// A clipboard of the app's own, where the platform has none (the driver, tests).
class MemoryClipboard : public Clipboard {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

}  // namespace engine
