// Text measurement, supplied by the platform's renderer so that layout code needs no fonts.
#pragma once

#include <string>

namespace engine {

struct TextSize {
    double width = 0, height = 0;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Size of one line of UTF-8 text in content units.
    virtual TextSize measure(const std::string& font, double size, const std::string& text) const = 0;
};

}  // namespace engine
