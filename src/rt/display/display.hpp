#pragma once
// Everything of the display tree in one include.
#include "rt/display/display_events.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/filters.hpp"
#include "rt/display/geometry.hpp"
#include "rt/display/graphics.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/display/timeline.hpp"
