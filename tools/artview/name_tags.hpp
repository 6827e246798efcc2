#pragma once
// An overlay that marks every named instance of a display tree: its bounds outlined and its
// instance name on a tag, so an author sees what the code will find by name.
#include <memory>

#include "rt/display/display_object.hpp"
#include "rt/display/stage.hpp"

namespace artview {

// Rebuilds `overlay` (a sprite on top of the stage that takes no pointer input) for `subject`.
void drawNameTags(rt::Sprite& overlay, const rt::DisplayObject& subject, const rt::Stage& stage);

}  // namespace artview
