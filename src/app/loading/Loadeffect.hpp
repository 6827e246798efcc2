#pragma once
// The spinner box: a 42 by 42 square with the spinner inside, later the picture in its place.
#include <memory>

#include "loading/Loadeffect1.hpp"
#include "rt/core/pixels.hpp"
#include "rt/display/display_object.hpp"

class Loadeffect : public rt::Sprite {
 public:
  static constexpr double kSide = 42;

  Loadeffect();
  ~Loadeffect() override;

  void Start(uint32_t color = 0xFFFFFF);
  // The picture stretched to the square in place of the spinner.
  void ReSetFull(const std::shared_ptr<const rt::PixelBuffer>& image);
  // The picture scaled evenly in place of the spinner.
  void ReSet(const std::shared_ptr<const rt::PixelBuffer>& image);
  void Stop();
  void Clear();

  const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }
  const std::shared_ptr<Loadeffect1>& spinner() const { return spinner_; }

 private:
  void showPicture(std::shared_ptr<rt::Bitmap> picture);

  std::shared_ptr<rt::Bitmap> picture_;
  std::shared_ptr<Loadeffect1> spinner_;
};
