// Sounds held by statics made before the sound system's own state (as the application's shared
// music is) are let go after it at exit: stopping them then must be harmless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "rt/audio/sound.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/loop.hpp"
#include "rt/media/wav_bytes.hpp"

namespace {

// Made before main, so destroyed after every function-local static, the sound system's included.
struct StopsAtExit {
  std::shared_ptr<rt::SoundChannel> channel;
  ~StopsAtExit() {
    if (channel) channel->stop();
    channel.reset();
  }
};
StopsAtExit gHeldPastTheSystem;

TEST(SoundTeardown, AChannelStoppedAfterTheSystemIsGoneEndsTheProcessCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the system is made after the static
  EXPECT_EXIT(
      {
        rt::Loop loop(rt::Loop::ClockKind::Virtual, 24);
        rt::SoundSystem::init(false);
        auto sound = rt::Sound::load(rt::monoWav16(std::vector<int16_t>(8000), 8000));
        if (!sound) std::abort();
        gHeldPastTheSystem.channel = sound->play(0, 3);
        auto second = sound->play();  // only the system holds this one
        second.reset();
        std::exit(rt::SoundSystem::playingCount() == 2 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
