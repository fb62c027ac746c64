// Take Photo: saves a PNG of the screen, without the command bar, to the pictures folder.
#pragma once

#include <string>

namespace editor {

struct Editor;

// The first free name "Korvalo-NNNN.png" in the pictures folder.
std::string nextPhotoName(const std::string& picturesDir);
void takePhoto(Editor& ed);

}  // namespace editor
