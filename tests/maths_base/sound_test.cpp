// Sound units on the virtual clock: a sequence with its pauses, stopping, and the map's button
// sound stopped by the helpers.
#include <cstring>

#include "com/data/GlobalData.hpp"
#include "com/utility/SoundMerge.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "maths_fixture.hpp"
#include "rt/audio/sound.hpp"

namespace {

// A silent mono 8 kHz 16-bit WAV of the given length.
std::shared_ptr<rt::Sound> silence(int ms) {
  // 8000 samples a second make 8 per millisecond: 100 ms gives 800 samples and, at two bytes each,
  // 1600 data bytes.
  const uint32_t samples = 8 * static_cast<uint32_t>(ms);
  const uint32_t data = samples * 2;
  // 44 header bytes come before the samples, which stay zero and so are silent.
  std::vector<uint8_t> wav(44 + data, 0);
  // WAV numbers are little-endian whatever the host's byte order: 8000, or 0x1F40, is written as
  // 40 1F 00 00.
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) wav[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
  auto put16 = [&](size_t at, uint16_t v) { wav[at] = static_cast<uint8_t>(v); wav[at + 1] = static_cast<uint8_t>(v >> 8); };
  std::memcpy(wav.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  put32(4, 36 + data);
  std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, 8000);
  // Bytes per second: 8000 samples of 2 bytes. It has to change along with the rate or the sample
  // width.
  put32(28, 16000);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(wav.data() + 36, "data", 4);
  put32(40, data);
  std::string error;
  auto s = rt::Sound::load(wav, &error);
  EXPECT_NE(s, nullptr) << error;
  return s;
}

class SoundTest : public mbase::MathsTest {};

TEST_F(SoundTest, SequencePlaysEachSoundThenItsPauseThenTheEndFunction) {
  std::vector<int64_t> ends;
  SoundMerge merge({silence(100), silence(200)}, {40, 40}, [&](const std::any& cs) {
    ends.push_back(loop.nowMs());
    EXPECT_EQ(*std::any_cast<int>(&cs), 5);
  }, 5);
  const int64_t t0 = loop.nowMs();
  merge.play();
  // At 120 ms the first sound has ended but its 40 ms pause has not, so the index is still 0.
  loop.advance(120);
  EXPECT_EQ(merge.currentIndex(), 0u);
  EXPECT_TRUE(merge.pausing() || merge.currentIndex() == 0u);
  // Now at 370 ms. The second sound ran from 140 to 340 and its pause lasts until 380, which is
  // when the end function is due.
  loop.advance(250);
  EXPECT_TRUE(ends.empty());  // the last pause still runs
  loop.advance(20);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(static_cast<double>(ends[0] - t0), 380, 2);
  // Finished: play calls the end function at once until reset.
  merge.play();
  EXPECT_EQ(ends.size(), 2u);
  merge.reset();
  EXPECT_EQ(merge.currentIndex(), 0u);
}

TEST_F(SoundTest, StopCancelsThePendingPauseAndPlayRestartsTheSameSound) {
  int ends = 0;
  SoundMerge merge({silence(100), silence(100)}, {40, 40}, [&](const std::any&) { ++ends; });
  merge.play();
  loop.advance(110);  // in the pause after sound 0
  ASSERT_TRUE(merge.pausing());
  merge.stop();
  loop.advance(1000);
  EXPECT_EQ(merge.currentIndex(), 0u);
  EXPECT_EQ(ends, 0);
  merge.play();  // sound 0 again from its beginning
  // The full 280 ms plus a margin of 5: the end comes in time only if neither sound is skipped,
  // and stopping left no pause behind.
  loop.advance(100 + 40 + 100 + 40 + 5);
  EXPECT_EQ(ends, 1);
}

TEST_F(SoundTest, OneSoundWithoutPauseEndsRightAfterTheSound) {
  int ends = 0;
  SoundMerge merge({silence(100)}, {0}, [&](const std::any& cs) {
    // No fourth argument was given to the sequence, so the end function receives an empty
    // std::any.
    EXPECT_FALSE(cs.has_value());
    ++ends;
  });
  merge.play();
  loop.advance(99);
  EXPECT_EQ(ends, 0);
  loop.advance(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(SoundTest, SoundUnitCallsItsEndOncePerPlaybackButNotAfterStop) {
  int ends = 0;
  SoundUnit unit(silence(100), [&] { ++ends; });
  unit.stop();  // before any play: nothing
  unit.play();
  loop.advance(110);
  EXPECT_EQ(ends, 1);
  unit.play();
  loop.advance(50);
  // Stopped halfway through the second playback, so the count stays at 1 however long the clock
  // runs on.
  unit.stop();
  loop.advance(200);
  EXPECT_EQ(ends, 1);
}

TEST_F(SoundTest, ButtonSoundAndEverySoundStop) {
  int ends = 0;
  GlobalData::mainSceneBtnSound = std::make_shared<SoundUnit>(silence(100), [&] { ++ends; });
  GlobalData::mainSceneBtnSound->play();
  Util::closedMainSceneSound();
  SoundUnit other(silence(100), [&] { ++ends; });
  other.play();
  Util::stopAllSound();
  // Well past the 100 ms of both sounds, so an end function that was still pending would have run
  // by now.
  loop.advance(300);
  EXPECT_EQ(ends, 0);
  // The unit's end function refers to the local ends, and the global would keep it beyond this
  // test.
  GlobalData::mainSceneBtnSound.reset();
}

}  // namespace
