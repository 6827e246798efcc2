/*
 * Lets the loader produce sounds: registration supplies a factory, and an item decodes its bytes
 * into a Sound before decode() returns.
 */
#include "rt/audio/sound_item.hpp"

#include "rt/audio/sound.hpp"
#include "rt/net/load_item.hpp"

namespace rt {
namespace {

class SoundItem final : public net::LoadItem {
 public:
  void decode(net::Bytes bytes, const net::ItemInfo&, Done done) override {
    std::string error;
    sound_ = Sound::load(bytes, &error);
    // A null sound_ marks the failure; one without a reason still gets a message.
    done(sound_ ? "" : (error.empty() ? "unplayable sound" : error));
  }
  std::any content() const override { return sound_; }

 private:
  std::shared_ptr<Sound> sound_;
};

}  // namespace

void registerSoundItem() {
  net::ItemTypes::registerType("sound", [](const net::ItemInfo&) { return std::make_unique<SoundItem>(); });
}

}  // namespace rt
