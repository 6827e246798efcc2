#pragma once
// A contact sheet: the first frame of each bundle's main timeline, drawn small in a grid with the
// bundle's path under it, written to one PNG. Lets a reviewer see a family of screens at a glance.
#include <string>
#include <vector>

namespace artview {

// Returns the process exit code; `played` frames are run before the picture (0: frame 1 as built).
int writeContactSheet(const std::string& pngPath, const std::vector<std::string>& bundlePaths, int played);

}  // namespace artview
