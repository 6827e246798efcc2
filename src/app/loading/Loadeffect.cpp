/*
 * Draws a coloured square with a spinner in it and later swaps both for a picture. ReSet() and
 * ReSetFull() stop the spinner and size the new bitmap from the box's present width, then hand it
 * to showPicture(). That order matters: showPicture() clears the square and the old picture, which
 * are what width() measures.
 */
#include "loading/Loadeffect.hpp"

Loadeffect::Loadeffect() : spinner_(rt::make<Loadeffect1>()) {}

Loadeffect::~Loadeffect() {
  // spinner() hands out shared ownership, so the spinner may outlive the box; Clear() makes sure
  // its timer does not run on.
  if (spinner_) spinner_->Clear();
}

void Loadeffect::Start(uint32_t color) {
  graphics().clear();
  graphics().lineStyle();
  graphics().beginFill(color, 1);
  graphics().drawRect(0, 0, kSide, kSide);
  graphics().endFill();
  if (!spinner_) return;
  spinner_->setX(4);
  spinner_->setY(4);
  addChild(spinner_);
  spinner_->Start();
}

void Loadeffect::ReSetFull(const std::shared_ptr<const rt::PixelBuffer>& image) {
  Stop();
  // With no picture to show, the square and the halted spinner stay on view.
  if (!image || image->empty()) return;
  auto bitmap = rt::make<rt::Bitmap>(image);
  // The box is a square: both sides of the picture take its own (unscaled) width.
  // A box never started has no square: the picture then takes the square it would have had.
  double shown = width();
  if (shown <= 0) shown = kSide * scaleX();
  // The bitmap is a child and gets scaled again with the box, so the shown size is divided by the
  // scale first. At scaleX 2 a 42 square shows 84 wide, and 84 / 2 gives the bitmap 42. A zero
  // scale is skipped, as it cannot be divided by.
  if (scaleX() != 0) bitmap->setWidth(shown / scaleX());
  if (scaleY() != 0) bitmap->setHeight(shown / scaleY());
  showPicture(std::move(bitmap));
}

void Loadeffect::ReSet(const std::shared_ptr<const rt::PixelBuffer>& image) {
  Stop();
  if (!image || image->empty()) return;
  auto bitmap = rt::make<rt::Bitmap>(image);
  const double w = width(), s = scaleX();
  const double target = s > 1 ? w / s : w * s;
  bitmap->setWidth(target);
  // Setting the width changed only the horizontal scale; copying it keeps the proportions. A
  // picture of 84 by 42 set to width 42 has scale 0.5 and so becomes 21 high.
  bitmap->setScaleY(bitmap->scaleX());
  showPicture(std::move(bitmap));
}

void Loadeffect::showPicture(std::shared_ptr<rt::Bitmap> picture) {
  // Only taken off the display: the member keeps the spinner, so Start() can add it again.
  if (spinner_) removeChild(spinner_);
  graphics().clear();
  if (picture_) removeChild(picture_);
  picture_ = std::move(picture);
  addChild(picture_);
}

void Loadeffect::Stop() {
  if (spinner_) spinner_->Stop();
}

void Loadeffect::Clear() {
  if (picture_) removeChild(picture_);
  picture_.reset();
  if (spinner_) {
    spinner_->Clear();
    removeChild(spinner_);
  }
}
