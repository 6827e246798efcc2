#pragma once
// Draws the stage into a pixel buffer, redrawing only the areas that changed since the last pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/core/pixels.hpp"
#include "rt/display/geometry.hpp"

namespace rt {

class Stage;
namespace render_detail {
class GraphicsCache;
}

class Renderer {
 public:
  // The buffer follows the stage's size; `background` (0xRRGGBB) shows wherever nothing is drawn.
  explicit Renderer(uint32_t background = 0xFFFFFF);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  uint32_t background() const { return background_; }
  void setBackground(uint32_t rgb);

  // Brings the buffer up to date: the stage's changed rectangles only, or everything when the stage
  // asks for it (or the changes cover much of the screen). Objects record where they were drawn.
  void render(Stage& stage);
  const PixelBuffer& buffer() const { return buffer_; }

  // Renders the stage in the loop's render pass from now on (and once soon).
  void attach(Stage& stage, Loop& loop);
  void detach();

  struct Frame {
    bool full = false;        // the whole buffer was redrawn
    std::vector<Rect> areas;  // device areas redrawn (the whole buffer when full); empty: nothing changed
  };
  const Frame& lastFrame() const { return frame_; }
  // Called after each pass that changed pixels, e.g. for the host to upload just those areas.
  void setPresentHook(std::function<void(const PixelBuffer&, const Frame&)> hook) { present_ = std::move(hook); }

 private:
  void draw(Stage& stage, const std::vector<Rect>& areas);

  uint32_t background_;
  bool backgroundChanged_ = true;
  PixelBuffer buffer_;
  std::unique_ptr<render_detail::GraphicsCache> cache_;
  Frame frame_;
  std::function<void(const PixelBuffer&, const Frame&)> present_;
  Loop* loop_ = nullptr;
  Loop::HookId hook_ = 0;
};

}  // namespace rt
