/*
 * Blurs, glows and recolours the premultiplied pixels of an ARGB32 surface in place. applyFilters
 * opens one view of the surface and runs the filters in list order, so each works on the output of
 * the one before. Blur and glow copy bytes into a float plane, smooth it with repeated box passes
 * and write rounded bytes back, while the colour matrix goes pixel by pixel. filterPadding shares
 * boxRadius with the blurs, so the margin it reports matches how far they spread.
 */
#include "rt/render/filter_effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace rt::render_detail {
namespace {

// Three box passes approximate a gaussian; each box has a third of the variance of one box blurX wide.
constexpr int kBlurPasses = 3;

// A box of radius r has a variance of about r * r / 3, and a third of the variance of a box `blur`
// wide is blur * blur / 36, hence r = blur / (2 * sqrt(3)). A blur of 10 gives 2.89, so radius 3.
// The negated test also sends NaN to 0, which means no blur.
int boxRadius(double blur) {
  if (!(blur > 1)) return 0;
  return static_cast<int>(std::lround(blur / (2.0 * std::sqrt(3.0))));
}

struct Plane {
  int width, height;
  std::vector<float> v;
  float& at(int x, int y) { return v[static_cast<size_t>(y) * width + x]; }
};

// One box pass along a line of `n` values spaced `step` apart; outside counts as zero.
void boxLine(float* data, int n, int step, int r, std::vector<float>& tmp) {
  tmp.assign(static_cast<size_t>(n), 0.f);
  const float scale = 1.f / static_cast<float>(2 * r + 1);
  double sum = 0;
  // The sum is a sliding window: it starts with the first r values, then each step adds the value
  // entering on the right and drops the one leaving on the left. With r = 1 and values 3, 6, 9 the
  // sums are 9, 18, 15 and the results 3, 6, 5.
  for (int i = 0; i < std::min(r, n); ++i) sum += double(data[i * step]);
  for (int i = 0; i < n; ++i) {
    if (i + r < n) sum += double(data[(i + r) * step]);
    if (i - r - 1 >= 0) sum -= double(data[(i - r - 1) * step]);
    // Results wait in tmp because later steps still subtract the original values from data.
    tmp[static_cast<size_t>(i)] = static_cast<float>(sum) * scale;
  }
  for (int i = 0; i < n; ++i) data[i * step] = tmp[static_cast<size_t>(i)];
}

void blurPlane(Plane& p, int rx, int ry) {
  std::vector<float> tmp;
  for (int pass = 0; pass < kBlurPasses; ++pass) {
    if (rx > 0)
      for (int y = 0; y < p.height; ++y) boxLine(&p.at(0, y), p.width, 1, rx, tmp);
    if (ry > 0)
      for (int x = 0; x < p.width; ++x) boxLine(&p.at(x, 0), p.height, p.width, ry, tmp);
  }
}

struct SurfaceView {
  uint8_t* data;
  int width, height, stride;
  uint32_t& px(int x, int y) { return *reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride + x * 4); }
};

SurfaceView view(cairo_surface_t* s) {
  cairo_surface_flush(s);
  return {cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
          cairo_image_surface_get_stride(s)};
}

uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

uint32_t pack(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

Plane alphaPlane(SurfaceView& sv, bool inverted) {
  Plane p{sv.width, sv.height, std::vector<float>(static_cast<size_t>(sv.width) * sv.height)};
  for (int y = 0; y < sv.height; ++y)
    for (int x = 0; x < sv.width; ++x) {
      const float a = static_cast<float>(sv.px(x, y) >> 24) / 255.f;
      p.at(x, y) = inverted ? 1.f - a : a;
    }
  return p;
}

void applyGlow(SurfaceView sv, const GlowFilter& f) {
  // An inner glow is the blurred outside of the object. Beyond the surface the plane reads zero, which
  // only touches the padding ring around the object, where an inner glow shows nothing anyway.
  Plane glow = alphaPlane(sv, f.inner);
  // The plane is a separate copy, so pixels can be overwritten below without disturbing the glow
  // still to be read.
  blurPlane(glow, boxRadius(f.blurX), boxRadius(f.blurY));
  const double cr = ((f.color >> 16) & 0xFF), cg = ((f.color >> 8) & 0xFF), cb = (f.color & 0xFF);
  for (int y = 0; y < sv.height; ++y)
    for (int x = 0; x < sv.width; ++x) {
      uint32_t& p = sv.px(x, y);
      const double objA = (p >> 24) / 255.0;
      // Strength is capped before alpha scales it: a blurred value of 0.4 with strength 3 gives
      // 1.2, cut to 1, and an alpha of 0.5 then makes 0.5.
      double g = std::min(1.0, double(glow.at(x, y)) * f.strength) * f.alpha;
      if (f.inner) g *= objA;  // the inner glow lies within the object's own pixels
      const double objR = (p >> 16) & 0xFF, objG = (p >> 8) & 0xFF, objB = p & 0xFF;
      double a, r, gg, b;
      if (f.inner) {
        // Glow atop the object, or alone when knocked out.
        const double keep = f.knockout ? 0.0 : 1.0 - g;
        a = f.knockout ? g : objA;
        r = cr * g + objR * keep;
        gg = cg * g + objG * keep;
        b = cb * g + objB * keep;
      } else if (f.knockout) {
        // Only the glow, with the object's own pixels cut out of it.
        const double k = g * (1.0 - objA);
        a = k; r = cr * k; gg = cg * k; b = cb * k;
      } else {
        // The object over its glow.
        a = objA + g * (1.0 - objA);
        // The glow colour is straight and is premultiplied here by g, while the object's channels
        // already carry their alpha.
        r = objR + cr * g * (1.0 - objA);
        gg = objG + cg * g * (1.0 - objA);
        b = objB + cb * g * (1.0 - objA);
      }
      p = pack(toByte(a * 255.0), toByte(r), toByte(gg), toByte(b));
    }
}

void applyBlur(SurfaceView sv, const BlurFilter& f) {
  const int rx = boxRadius(f.blurX), ry = boxRadius(f.blurY);
  if (rx == 0 && ry == 0) return;
  // Premultiplied channels blur independently and stay consistent.
  for (int shift = 0; shift < 32; shift += 8) {
    Plane p{sv.width, sv.height, std::vector<float>(static_cast<size_t>(sv.width) * sv.height)};
    for (int y = 0; y < sv.height; ++y)
      for (int x = 0; x < sv.width; ++x) p.at(x, y) = static_cast<float>((sv.px(x, y) >> shift) & 0xFF);
    blurPlane(p, rx, ry);
    for (int y = 0; y < sv.height; ++y)
      for (int x = 0; x < sv.width; ++x) {
        uint32_t& px = sv.px(x, y);
        // Only this channel's byte is replaced, so the rounds still to come read the other
        // channels unblurred.
        px = (px & ~(0xFFu << shift)) | (uint32_t(toByte(static_cast<double>(p.at(x, y)))) << shift);
      }
  }
}

void applyColorMatrix(SurfaceView sv, const ColorMatrixFilter& f) {
  const auto& m = f.matrix;
  for (int y = 0; y < sv.height; ++y)
    for (int x = 0; x < sv.width; ++x) {
      uint32_t& p = sv.px(x, y);
      const double a = p >> 24;
      // The matrix works on straight colour; the surface holds premultiplied colour.
      const double un = a > 0 ? 255.0 / a : 0.0;
      // At alpha 0 un is 0 too, so a fully transparent pixel enters as black. With alpha 128 a
      // stored 64 becomes 127.5.
      const double r = ((p >> 16) & 0xFF) * un, g = ((p >> 8) & 0xFF) * un, b = (p & 0xFF) * un;
      const double nr = std::clamp(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4], 0.0, 255.0);
      const double ng = std::clamp(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9], 0.0, 255.0);
      const double nb = std::clamp(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14], 0.0, 255.0);
      const double na = std::clamp(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19], 0.0, 255.0);
      const double k = na / 255.0;
      // Colours are clamped while straight, then multiplied by the new alpha, so none can exceed
      // it.
      p = pack(toByte(na), toByte(nr * k), toByte(ng * k), toByte(nb * k));
    }
}

}  // namespace

FilterPadding filterPadding(const std::vector<Filter>& filters) {
  FilterPadding pad;
  for (const auto& f : filters) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, GlowFilter> || std::is_same_v<T, BlurFilter>) {
            // Each pass spreads by one radius, and each further filter starts from the already
            // widened picture, so the reaches add up: a blur of 10 takes 3 * 3 = 9 pixels, two of
            // them 18.
            pad.x += kBlurPasses * boxRadius(v.blurX);
            pad.y += kBlurPasses * boxRadius(v.blurY);
          }
        },
        f);
  }
  return pad;
}

void applyFilters(cairo_surface_t* surface, const std::vector<Filter>& filters) {
  SurfaceView sv = view(surface);
  if (!sv.data || sv.width <= 0 || sv.height <= 0) return;
  for (const auto& f : filters) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, GlowFilter>) applyGlow(sv, v);
          else if constexpr (std::is_same_v<T, BlurFilter>) applyBlur(sv, v);
          else applyColorMatrix(sv, v);
        },
        f);
  }
  // The pixels were changed without cairo's knowledge, so it has to be told before it draws from
  // the surface again.
  cairo_surface_mark_dirty(surface);
}

}  // namespace rt::render_detail
