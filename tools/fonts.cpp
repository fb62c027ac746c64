/*
 * Loads the drawings' font faces with FreeType and wraps them for cairo. Fonts::load either
 * returns a set with every face loaded or names the first file that failed. The set holds one
 * reference to each face, while cairo holds the FreeType face behind it and releases it through
 * done_face.
 */
#include "fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Indexed by the Font values, so the order must follow that enum.
constexpr std::array<const char*, size_t(Font::Count)> font_files = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
};

// Only its address matters, as cairo tells user data apart by the key's address.
const cairo_user_data_key_t ft_face_key{};

void done_face(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

// cairo may keep a face in its font cache after the last reference is dropped, so the
// FreeType face is released by cairo itself, and the library lives as long as the process.
FT_Library freetype()
{
    // Runs once per process; a failed start is remembered as null and not tried again.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

cairo_font_face_t* load_face(const char* file)
{
    FT_Face ft_face = nullptr;
    if (!freetype() || FT_New_Face(freetype(), file, 0, &ft_face) != 0)
        return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    // From success on cairo owns the FreeType face. On failure nothing is attached, so both must
    // be released here, the cairo face first because it uses the other.
    if (cairo_font_face_set_user_data(face, &ft_face_key, ft_face, done_face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft_face);
        return nullptr;
    }
    return face;
}

} // namespace

std::optional<Fonts> Fonts::load(std::string* error)
{
    Fonts fonts;
    for (size_t i = 0; i < font_files.size(); ++i) {
        fonts.faces_[i] = load_face(font_files[i]);
        if (!fonts.faces_[i]) {
            *error = std::string("cannot load font ") + font_files[i];
            // The faces loaded so far are released by the destructor of the local set.
            return std::nullopt;
        }
    }
    return fonts;
}

Fonts::Fonts(Fonts&& other) noexcept : faces_(other.faces_)
{
    // Emptied so that the moved-from object does not drop the same references again.
    other.faces_ = {};
}

Fonts::~Fonts()
{
    for (cairo_font_face_t* face : faces_)
        if (face)
            cairo_font_face_destroy(face);
}
