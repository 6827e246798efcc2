#include "rt/host/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rt {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;

  ~Impl() {
    if (arrow) SDL_FreeCursor(arrow);
    if (hand) SDL_FreeCursor(hand);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<Window> Window::open(const Options& options, std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<Window> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (options.stageWidth <= 0 || options.stageHeight <= 0) {
    if (error) *error = "stage without area";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
  auto impl = std::make_unique<Impl>();
  // Scaling the stage picture down or up looks better filtered.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
  if (!impl->window) return fail("window");
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  // Without a renderer (some headless drivers) the window still takes input; frames go nowhere.
  if (!impl->renderer) std::fprintf(stderr, "window: no renderer (%s); frames are not shown\n", SDL_GetError());
  impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  return std::unique_ptr<Window>(new Window(std::move(impl), options.stageWidth, options.stageHeight));
}

Window::Window(std::unique_ptr<Impl> impl, int stageW, int stageH)
    : impl_(std::move(impl)), stageW_(stageW), stageH_(stageH) {}

Window::~Window() = default;

uint32_t Window::id() const { return SDL_GetWindowID(impl_->window); }

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::present(const PixelBuffer& frame, const std::vector<Rect>* changedAreas) {
  if (!impl_->renderer || frame.empty() || frame.pixels.size() < static_cast<size_t>(frame.width) * frame.height)
    return;
  const bool sameSize = impl_->texture && impl_->textureW == frame.width && impl_->textureH == frame.height;
  if (sameSize && hasFrame_ && changedAreas) {
    for (const Rect& a : *changedAreas) {
      // Areas may have fractional edges: widen them to whole pixels inside the frame.
      const int x0 = std::clamp(static_cast<int>(std::floor(a.x)), 0, frame.width);
      const int y0 = std::clamp(static_cast<int>(std::floor(a.y)), 0, frame.height);
      const int x1 = std::clamp(static_cast<int>(std::ceil(a.x + a.width)), 0, frame.width);
      const int y1 = std::clamp(static_cast<int>(std::ceil(a.y + a.height)), 0, frame.height);
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
      SDL_UpdateTexture(impl_->texture, &r, &frame.pixels[static_cast<size_t>(y0) * frame.width + x0], frame.width * 4);
    }
    draw();
    return;
  }
  if (!sameSize) {
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    // ARGB8888 is the buffer's layout (native-endian 32-bit ARGB), so the upload is a plain copy.
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       frame.width, frame.height);
    impl_->textureW = impl_->texture ? frame.width : 0;
    impl_->textureH = impl_->texture ? frame.height : 0;
    if (!impl_->texture) return;
    // The pixels are premultiplied and the stage is opaque: copy them as they are over the black bars.
    SDL_SetTextureBlendMode(impl_->texture, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(impl_->texture, nullptr, frame.pixels.data(), frame.width * 4);
  hasFrame_ = true;
  draw();
}

void Window::refresh() { draw(); }

void Window::draw() {
  SDL_Renderer* r = impl_->renderer;
  if (!r) return;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (hasFrame_ && impl_->texture) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    const Letterbox box = Letterbox::fit(outW, outH, stageW_, stageH_);
    // Round the edges, not the size, so the picture meets the bars without a gap.
    const int x0 = static_cast<int>(std::lround(box.left)), y0 = static_cast<int>(std::lround(box.top));
    const int x1 = static_cast<int>(std::lround(box.left + box.width));
    const int y1 = static_cast<int>(std::lround(box.top + box.height));
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(r, impl_->texture, nullptr, &dst);
  }
  SDL_RenderPresent(r);
}

Letterbox Window::inputLetterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return Letterbox::fit(w, h, stageW_, stageH_);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setFullscreen(bool on) {
  // A system that refuses keeps the display as it is; there is nothing the stage could do about it.
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    std::fprintf(stderr, "window: display state not changed (%s)\n", SDL_GetError());
  refresh();
}

void Window::setCursor(CursorShape shape) {
  if (shape == cursor_) return;
  cursor_ = shape;
  SDL_Cursor* c = shape == CursorShape::Hand ? impl_->hand : impl_->arrow;
  if (c) SDL_SetCursor(c);
}

void Window::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::setTextInputRect(double stageX, double stageY, double stageW, double stageH) {
  const Letterbox box = inputLetterbox();
  SDL_Rect r{static_cast<int>(box.toWindowX(stageX)), static_cast<int>(box.toWindowY(stageY)),
             std::max(1, static_cast<int>(stageW * box.scale)), std::max(1, static_cast<int>(stageH * box.scale))};
  SDL_SetTextInputRect(&r);
}

}  // namespace rt
