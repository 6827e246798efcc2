#pragma once
// Drawing any display object into a pixel buffer of its own, away from the stage.
#include <cstdint>

#include "rt/core/pixels.hpp"
#include "rt/display/geometry.hpp"

namespace rt {

class DisplayObject;

// Draws the object over the buffer's pixels in the object's own coordinates, then `extra`: the
// object's own transform, alpha, visibility, mask and filters are left out (its children's apply).
void drawInto(PixelBuffer& target, const DisplayObject& obj, const Matrix& extra = {});

// A new width x height buffer cleared to `clearArgb` (premultiplied ARGB32: 0 is transparent,
// 0xFFFFFFFF opaque white) with the object drawn into it as drawInto does.
PixelBuffer drawToBuffer(const DisplayObject& obj, int width, int height, const Matrix& extra = {},
                         uint32_t clearArgb = 0);

// A picture of the object on opaque white, in its own coordinates; stage-sized (AppConfig) without
// a size.
PixelBuffer snapshot(const DisplayObject& obj);
PixelBuffer snapshot(const DisplayObject& obj, int width, int height);

// Whether the two objects touch with visible pixels: each is drawn untransformed into a transparent
// buffer of its displayed size (fractions cut), the buffers are laid at the objects' positions in
// their parents, and some point must be covered in both with alpha >= alphaThreshold (0..255).
// Objects whose stage bounds do not meet never touch.
bool pixelsOverlap(const DisplayObject& a, const DisplayObject& b, int alphaThreshold = 1);

}  // namespace rt
