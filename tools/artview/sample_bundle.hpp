#pragma once
// A small bundle to try the viewer with (and to check a build end to end): a title in Chinese,
// a button with up, over and down states, an animated clip with frame labels and an input field.
#include "rt/art/bundle_data.hpp"

namespace artview {

rt::art::BundleData sampleBundle();

}  // namespace artview
