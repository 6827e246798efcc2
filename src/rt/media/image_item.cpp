/*
 * Gives the loader an item for type "image" that runs its bytes through decodeImage with the
 * default limits and shares the resulting pixels.
 */
#include "rt/media/image_item.hpp"

#include <memory>

#include "rt/media/image_codec.hpp"
#include "rt/net/load_item.hpp"

namespace rt {
namespace {

class ImageItem final : public net::LoadItem {
 public:
  void decode(net::Bytes bytes, const net::ItemInfo&, Done done) override {
    ImageResult r = decodeImage(std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!r.ok()) return done(r.error);
    // Stored before done is called, so content() already has the pixels if the callback asks for
    // them.
    pixels_ = std::make_shared<PixelBuffer>(std::move(r.pixels));
    done("");
  }
  std::any content() const override { return pixels_; }

 private:
  std::shared_ptr<PixelBuffer> pixels_;
};

}  // namespace

void registerImageItem() {
  static const bool registered = [] {
    net::ItemTypes::registerType("image", [](const net::ItemInfo&) { return std::make_unique<ImageItem>(); });
    return true;
  }();
  (void)registered;
}

}  // namespace rt
