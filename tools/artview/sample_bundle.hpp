#pragma once
// A small bundle to try the viewer with (and to check a build end to end): a title in Chinese,
// a button with up, over and down states, and an animated clip with frame labels.
#include "rt/art/bundle_data.hpp"

namespace artview {

rt::art::BundleData sampleBundle();

}  // namespace artview
