/*
 * Shows frames drawn in software by writing them into the surface of an SDL window. present()
 * remembers the frame and passes its changed areas to draw(), which turns them into window pixels,
 * fills them and pushes them to the screen. refresh() draws the remembered frame again in full.
 * Only a pointer to the frame is kept, so the buffer must stay alive as long as further draws can
 * come. Drawing measures the surface in pixels, while input and text entry use the window's own
 * size.
 */
#include "rt/host/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rt {

namespace {

// The stage's rectangle in the window: edges rounded, not the size, so the picture meets the bars
// without a gap.
SDL_Rect stageRect(int windowW, int windowH, int stageW, int stageH) {
  // A 300x200 stage in a 1000x625 window has left 31.25 and right edge 968.75. They round to 31
  // and 969, which leaves a bar of 31 pixels on both sides.
  const Letterbox box = Letterbox::fit(windowW, windowH, stageW, stageH);
  const int x0 = static_cast<int>(std::lround(box.left)), y0 = static_cast<int>(std::lround(box.top));
  const int x1 = static_cast<int>(std::lround(box.left + box.width));
  const int y1 = static_cast<int>(std::lround(box.top + box.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool sameLayout(const SDL_PixelFormat& f) {
  // Both are one native-endian 32-bit word per pixel with red, green and blue where the frame has them.
  return f.format == SDL_PIXELFORMAT_ARGB8888 || f.format == SDL_PIXELFORMAT_RGB888;
}

// Draws the window pixels `dst` (inside `shown`, the stage's rectangle) from the frame: copied when
// the stage shows at its own size, else filtered (bilinear on premultiplied pixels), each window
// pixel from the whole frame, so partial updates meet without seams.
void drawInto(SDL_Surface& surface, const SDL_Rect& shown, const SDL_Rect& dst, const PixelBuffer& frame) {
  auto* base = static_cast<uint8_t*>(surface.pixels);
  // The pitch counts bytes and may be larger than the width times four, so the row is found in
  // bytes before the cast.
  auto row = [&](int y) { return reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * surface.pitch); };
  if (shown.w == frame.width && shown.h == frame.height) {
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
      // `dst` is in window pixels, so the stage's origin is taken off to index the frame. A `dst`
      // reaching outside `shown` would read beyond the frame's rows.
      const uint32_t* from = &frame.pixels[static_cast<size_t>(y - shown.y) * frame.width + (dst.x - shown.x)];
      uint32_t* to = row(y) + dst.x;
      // The alpha byte is forced to opaque. With premultiplied colours this equals the picture
      // laid over black.
      for (int x = 0; x < dst.w; ++x) to[x] = from[x] | 0xFF000000u;
    }
    return;
  }
  const double kx = static_cast<double>(frame.width) / shown.w, ky = static_cast<double>(frame.height) / shown.h;
  const int maxX = frame.width - 1, maxY = frame.height - 1;
  for (int y = dst.y; y < dst.y + dst.h; ++y) {
    // The halves align pixel centres. For 100 rows shown on 200, window row 1 falls on 1.5 * 0.5 -
    // 0.5 = 0.25, and row 0 on -0.25, which is clamped to 0.
    const double sy = std::clamp((y - shown.y + 0.5) * ky - 0.5, 0.0, static_cast<double>(maxY));
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, maxY);
    // The fraction in 256ths, at most 255; 0.25 becomes 64, so the two rows weigh 192 and 64.
    const uint32_t fy = static_cast<uint32_t>((sy - y0) * 256);
    const uint32_t* r0 = &frame.pixels[static_cast<size_t>(y0) * frame.width];
    const uint32_t* r1 = &frame.pixels[static_cast<size_t>(y1) * frame.width];
    uint32_t* to = row(y);
    for (int x = dst.x; x < dst.x + dst.w; ++x) {
      const double sx = std::clamp((x - shown.x + 0.5) * kx - 0.5, 0.0, static_cast<double>(maxX));
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, maxX);
      const uint32_t fx = static_cast<uint32_t>((sx - x0) * 256);
      const uint32_t a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t top = ((a >> shift) & 0xFF) * (256 - fx) + ((b >> shift) & 0xFF) * fx;
        const uint32_t bottom = ((c >> shift) & 0xFF) * (256 - fx) + ((d >> shift) & 0xFF) * fx;
        // The weights add up to 256 in each direction, so the sum is the colour times 65536. Even
        // 255 fits in 32 bits, and the shift brings it back to 0..255.
        out |= ((top * (256 - fy) + bottom * fy) >> 16) << shift;
      }
      to[x] = out;
    }
  }
}

}  // namespace

// Owns the SDL handles and one count on the video subsystem, which goes last because the window
// and cursors depend on it.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;

  ~Impl() {
    if (arrow) SDL_FreeCursor(arrow);
    if (hand) SDL_FreeCursor(hand);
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
  // The frames are drawn in software already: the window's own surface shows them, without the
  // graphics stack a renderer would load. SDL_FRAMEBUFFER_ACCELERATION=1 in the environment asks
  // for SDL's texture path instead (same code here).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
  // Made only after the subsystem started, since its destructor ends it. From here on an early
  // return cleans up by itself.
  auto impl = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
  if (!impl->window) return fail("window");
  // A cursor that could not be made stays null; setCursor() and the destructor allow for that.
  impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  return std::unique_ptr<Window>(new Window(std::move(impl), options.stageWidth, options.stageHeight));
}

Window::Window(std::unique_ptr<Impl> impl, int stageW, int stageH)
    : impl_(std::move(impl)), stageW_(stageW), stageH_(stageH) {}

// Defined here because deleting the Impl needs its complete type.
Window::~Window() = default;

uint32_t Window::id() const { return SDL_GetWindowID(impl_->window); }

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::present(const PixelBuffer& frame, const std::vector<Rect>* changedAreas) {
  // A buffer holding fewer pixels than its size claims would be read past its end. The earlier
  // frame stays the remembered one.
  if (frame.empty() || frame.pixels.size() < static_cast<size_t>(frame.width) * frame.height) return;
  // Changed areas describe a difference from the last picture, so they are enough only for the
  // same buffer at the same size.
  const bool sameFrame = frame_ == &frame && frameW_ == frame.width && frameH_ == frame.height;
  frame_ = &frame;
  frameW_ = frame.width;
  frameH_ = frame.height;
  if (!sameFrame || !changedAreas) {
    draw(nullptr);
    return;
  }
  draw(changedAreas);
}

void Window::refresh() { draw(nullptr); }

const char* Window::presentation() {
  return SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_FALSE) ? "texture" : "window surface";
}

void Window::draw(const std::vector<Rect>* changedAreas) {
  // A resize gives the window a new surface (SDL drops the old one), so it is asked for each time.
  SDL_Surface* surface = SDL_GetWindowSurface(impl_->window);
  if (!surface) {
    if (!warned_) std::fprintf(stderr, "window: no surface (%s); frames are not shown\n", SDL_GetError());
    warned_ = true;
    return;
  }
  const SDL_Rect shown = stageRect(surface->w, surface->h, stageW_, stageH_);
  // A new or resized surface does not hold the earlier picture, so the areas alone would leave the
  // rest undrawn. The sizes are compared too, as a new surface could lie at the old address.
  const bool whole = !changedAreas || surface != surface_ || surface->w != surfaceW_ || surface->h != surfaceH_;
  surface_ = surface;
  surfaceW_ = surface->w;
  surfaceH_ = surface->h;
  const PixelBuffer* frame = frame_;
  // A very small window can round the stage to nothing, and drawInto() divides by these sizes.
  const bool drawable = frame && shown.w > 0 && shown.h > 0;

  std::vector<SDL_Rect> rects;
  if (drawable && !whole) {
    // Stage areas to window pixels, widened by what the filter reaches.
    const double kx = static_cast<double>(shown.w) / frame->width, ky = static_cast<double>(shown.h) / frame->height;
    // The filter blends neighbouring frame pixels, so a change shows beyond its own edges. At
    // scale 2, an area from 10 to 15 covers window pixels 20 to 30, and the padding of 3 makes
    // that 17 to 33.
    const int padX = static_cast<int>(std::ceil(kx)) + 1, padY = static_cast<int>(std::ceil(ky)) + 1;
    const bool exact = shown.w == frame->width && shown.h == frame->height;
    for (const Rect& a : *changedAreas) {
      int x0 = shown.x + static_cast<int>(std::floor(a.x * kx)), y0 = shown.y + static_cast<int>(std::floor(a.y * ky));
      int x1 = shown.x + static_cast<int>(std::ceil((a.x + a.width) * kx));
      int y1 = shown.y + static_cast<int>(std::ceil((a.y + a.height) * ky));
      if (!exact) x0 -= padX, y0 -= padY, x1 += padX, y1 += padY;
      // Clamping keeps the bars untouched and meets drawInto()'s need for rectangles inside the
      // stage; areas wholly outside are dropped below.
      x0 = std::clamp(x0, shown.x, shown.x + shown.w), x1 = std::clamp(x1, shown.x, shown.x + shown.w);
      y0 = std::clamp(y0, shown.y, shown.y + shown.h), y1 = std::clamp(y1, shown.y, shown.y + shown.h);
      if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (rects.empty()) return;
  }

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool direct = sameLayout(*surface->format);
  if (whole) {
    // Black over the whole surface makes the bars; the stage is then drawn on top.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (drawable) rects.push_back(shown);
  }
  if (direct) {
    for (const SDL_Rect& r : rects) drawInto(*surface, shown, r, *frame);
  } else if (!rects.empty()) {
    // Another pixel layout: SDL converts (unfiltered when scaled).
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame->pixels.data()), frame->width,
                                                             frame->height, 32, frame->width * 4, SDL_PIXELFORMAT_RGB888);
    if (source) {
      // SDL does not allow blits on a locked surface. It is locked again afterwards so that the
      // unlock below has its match.
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      // The blit covers the whole stage even for a partial update, though only `rects` are pushed
      // to the screen.
      SDL_Rect dst = shown;
      SDL_BlitScaled(source, nullptr, surface, &dst);
      SDL_FreeSurface(source);
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) SDL_UpdateWindowSurface(impl_->window);
  else SDL_UpdateWindowSurfaceRects(impl_->window, rects.data(), static_cast<int>(rects.size()));
}

Letterbox Window::inputLetterbox() const {
  int w = 0, h = 0;
  // Pointer events come in window coordinates, which on a high-density display differ from surface
  // pixels, so the surface size would not do here.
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
  // The host asks for a shape after each event pump and each frame, so an unchanged one costs no
  // SDL call.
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
  // SDL expects this rectangle in window coordinates, as for the pointer.
  const Letterbox box = inputLetterbox();
  SDL_Rect r{static_cast<int>(box.toWindowX(stageX)), static_cast<int>(box.toWindowY(stageY)),
             std::max(1, static_cast<int>(stageW * box.scale)), std::max(1, static_cast<int>(stageH * box.scale))};
  SDL_SetTextInputRect(&r);
}

}  // namespace rt
