#pragma once
// Sizes of texts as FontRenderer and LabelTTF draw them, laid out but not
// drawn: for a list that places rows before it makes them.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

struct FontDefinition;
class LabelTTF;

// The width and height of the bitmap FontRenderer::renderText makes
// (pixels); (0, 0) when there is nothing to draw.
Size textBitmapSize(const std::string& text, const FontDefinition& definition);

// The content size `label` takes with that text and dimensions (points).
Size labelSizeFor(const LabelTTF& label, const std::string& text, const Size& dimensions);

}  // namespace engine
