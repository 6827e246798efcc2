#pragma once
// The 200 x 200 preview of what lies under the crop frame.
#include <memory>

#include "rt/display/display_object.hpp"

class SubPicture : public rt::Sprite {
 public:
  SubPicture() : bitmap_(rt::make<rt::Bitmap>(nullptr, true)) { addChild(bitmap_); }
  std::shared_ptr<const rt::PixelBuffer> bitmapData() const { return bitmap_->bitmapData(); }
  void setBitmapData(std::shared_ptr<const rt::PixelBuffer> data) { bitmap_->setBitmapData(std::move(data)); }

 private:
  std::shared_ptr<rt::Bitmap> bitmap_;
};
