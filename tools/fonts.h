#pragma once
#include <cairo.h>

#include <array>
#include <optional>
#include <string>

enum class Font { Sans, SansBold, SansCondensedBold, Icons, Count };

// The font faces the drawings use, loaded from the system font files through FreeType.
class Fonts {
public:
    static std::optional<Fonts> load(std::string* error);

    Fonts(Fonts&& other) noexcept;
    Fonts& operator=(Fonts&&) = delete;
    Fonts(const Fonts&) = delete;
    ~Fonts();

    cairo_font_face_t* face(Font font) const { return faces_[size_t(font)]; }

private:
    Fonts() = default;
    std::array<cairo_font_face_t*, size_t(Font::Count)> faces_{};
};
