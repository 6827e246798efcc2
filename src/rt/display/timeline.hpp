#pragma once
// The immutable description of a clip's timeline, shared by every instance of a symbol.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/display/filters.hpp"
#include "rt/display/geometry.hpp"

namespace rt {

class DisplayObject;

// Makes a new instance of a symbol (the art reader implements it).
class SymbolFactory {
 public:
  virtual ~SymbolFactory() = default;
  virtual std::shared_ptr<DisplayObject> create() const = 0;
};

// One instance standing on a frame. The same `key` on consecutive frames is the same instance:
// it keeps its identity (and whatever code did to it) and takes the new transform.
struct Placement {
  uint32_t key = 0;  // unique within the timeline; also the depth (higher draws on top)
  std::shared_ptr<const SymbolFactory> symbol;
  std::string name;  // instance name ("" for anonymous)
  Matrix matrix;
  double alpha = 1;
  bool visible = true;
  std::vector<Filter> filters;
  std::optional<uint32_t> maskKey;  // masked by the placement with this key on the same frame
};

// Declarative actions of the art itself, run like a frame script when the frame is entered.
struct FrameAction {
  enum class Kind { Stop, Play, GotoAndStop, GotoAndPlay } kind = Kind::Stop;
  int frame = 0;      // 1-based target for the gotos
  std::string label;  // or a label (takes precedence when not empty)
};

struct TimelineFrame {
  std::vector<Placement> placements;  // in depth order
  std::optional<FrameAction> action;
  std::string sound;  // a sound symbol started when the frame is entered ("" for none)
};

struct Timeline {
  std::vector<TimelineFrame> frames;           // frames[0] is frame 1
  std::vector<std::pair<std::string, int>> labels;  // label -> 1-based frame, in frame order
  int totalFrames() const { return static_cast<int>(frames.size()); }
  // The first frame carrying the label, or 0.
  int frameOfLabel(const std::string& label) const {
    for (auto& [l, f] : labels)
      if (l == label) return f;
    return 0;
  }
};

}  // namespace rt
