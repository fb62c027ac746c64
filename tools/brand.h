#pragma once
#include <cairo.h>

// The product mark: a rounded tile with a play route drawn on it, top left at (x, y).
void draw_logo_mark(cairo_t* cr, double x, double y, double size);
