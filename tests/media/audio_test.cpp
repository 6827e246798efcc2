// Sound channels on the null output: completion after the length, loops, stop and stopAll.
#include <gtest/gtest.h>

#include "rt/audio/audio_info.hpp"
#include "rt/audio/sound.hpp"
#include "rt/audio/sound_library.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/media/wav_bytes.hpp"

namespace {

// A silent mono 8 kHz 16-bit wav of exactly ms milliseconds.
std::vector<uint8_t> wavOf(int ms) { return rt::monoWav16(std::vector<int16_t>(static_cast<size_t>(ms) * 8), 8000); }

// Sets the sound system up on the null output before and after each test, so that no test builds
// on the state of another. Time passes when a test advances the loop, which makes the end of a
// sound exact to the millisecond. The loop is a member, so it exists before SetUp and is still
// there in TearDown.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::SoundSystem::init(false); }
  void TearDown() override { rt::SoundSystem::init(false); }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
  // load the caller gets null.
  std::shared_ptr<rt::Sound> sound(int ms) {
    std::string error;
    auto s = rt::Sound::load(wavOf(ms), &error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  // Counts the completions of a channel.
  std::shared_ptr<int> counter(const std::shared_ptr<rt::SoundChannel>& ch) {
    // The listener shares ownership of the count, so the count can be read even after the channel
    // handle is dropped.
    auto n = std::make_shared<int>(0);
    ch->addEventListener(rt::events::kSoundComplete, rt::Listener::keyed(this, "n", [n](rt::Event&) { ++*n; }));
    return n;
  }
  rt::Loop loop;
};

TEST_F(SoundTest, NullOutputCompletesOnceAfterAllLoops) {
  // Each pass starts at startMs, so endsAt is (500 - startMs) * (extraLoops + 1): a start of 200
  // with 1 extra loop gives 300 * 2 = 600. A start at 900 lies past the end and gives 0.
  struct Case { int startMs, extraLoops; int64_t endsAt; };
  for (Case c : {Case{0, 0, 500}, Case{0, 2, 1500}, Case{200, 1, 600}, Case{900, 0, 0}}) {
    auto s = sound(500);
    ASSERT_EQ(s->lengthMs(), 500);
    const int64_t t0 = loop.nowMs();
    auto ch = s->play(c.startMs, c.extraLoops);
    auto n = counter(ch);
    if (c.endsAt > 0) {
      // Stops one millisecond short of the end, so the single step below pins the moment of
      // completion.
      loop.advance(c.endsAt - 1);
      EXPECT_EQ(*n, 0) << c.startMs << "/" << c.extraLoops;
      EXPECT_TRUE(ch->playing());
    }
    // The listener was added after play returned, so even the case that ends at 0 has to complete
    // on a later step of the clock and not inside play.
    loop.advance(1);
    EXPECT_EQ(*n, 1) << c.startMs << "/" << c.extraLoops << " at " << loop.nowMs() - t0;
    loop.advance(5000);
    EXPECT_EQ(*n, 1);
    EXPECT_FALSE(ch->playing());
  }
  EXPECT_EQ(rt::SoundSystem::playingCount(), 0u);
}

TEST_F(SoundTest, StoppedChannelsNeverComplete) {
  auto s = sound(300);
  auto a = s->play(), b = s->play(), c = s->play(), d = s->play();
  auto na = counter(a), nb = counter(b), nc = counter(c), nd = counter(d);
  loop.advance(100);
  a->stop();
  a->stop();  // twice is harmless
  EXPECT_FALSE(a->playing());
  d.reset();  // a dropped handle plays on
  loop.advance(100);
  // At 200 of 300 ms b, c and the dropped d are still running, and stopAll has to reach all three.
  rt::SoundSystem::stopAll();
  EXPECT_FALSE(b->playing());
  EXPECT_FALSE(c->playing());
  EXPECT_EQ(rt::SoundSystem::playingCount(), 0u);
  // Runs well past the 300 ms at which the channels would have ended, so a late completion would
  // be counted.
  loop.advance(1000);
  EXPECT_EQ(*na + *nb + *nc + *nd, 0);
}

TEST_F(SoundTest, FramesStartTheSoundsTheyNameEachTimeTheyAreEntered) {
  rt::SoundLibrary::define("ding", sound(300));
  auto timeline = std::make_shared<rt::Timeline>();
  timeline->frames.resize(3);
  // The vector counts from 0 and the clip's frames from 1, so frames[1] is what gotoAndStop(2)
  // enters.
  timeline->frames[1].sound = "ding";
  timeline->frames[2].sound = "nobody defined this";
  auto stage = rt::make<rt::Stage>(1280, 800);
  stage->attach(loop);
  auto clip = rt::make<rt::MovieClip>(timeline);
  // Stopped before it joins the stage, so the advance below cannot move it onto the frame with the
  // sound.
  clip->stop();
  stage->addChild(clip);
  loop.advanceFrames(1);
  EXPECT_EQ(rt::SoundSystem::playingCount(), 0u);
  clip->gotoAndStop(2);
  EXPECT_EQ(rt::SoundSystem::playingCount(), 1u);
  clip->gotoAndStop(3);  // an unknown name plays nothing
  // Entering frame 2 again adds a second channel beside the first, which is still playing; it does
  // not replace it.
  clip->gotoAndPlay(2);
  EXPECT_EQ(rt::SoundSystem::playingCount(), 2u);
  stage->removeChild(clip);  // the sound plays on and ends by itself
  // Longer than the 300 ms of either channel, so both have ended by now.
  loop.advance(400);
  EXPECT_EQ(rt::SoundSystem::playingCount(), 0u);
  // Defining a name as null takes it out of the library, which is shared beyond this test.
  rt::SoundLibrary::define("ding", nullptr);
  EXPECT_FALSE(rt::SoundLibrary::find("ding"));
  stage->detach();
}

TEST_F(SoundTest, ManyChannelsEndInTheirOwnTime) {
  auto shortOne = sound(100), longOne = sound(400);
  std::vector<std::string> order;
  auto l = longOne->play();
  l->addEventListener(rt::events::kSoundComplete, rt::Listener::keyed(this, "l", [&](rt::Event&) { order.push_back("long"); }));
  for (int i = 0; i < 3; ++i) {
    auto ch = shortOne->play(0, i);  // ends at 100, 200, 300 ms
    // The index is captured by value because the listeners run after this loop has ended.
    ch->addEventListener(rt::events::kSoundComplete,
                         rt::Listener::keyed(this, "s", [&order, i](rt::Event&) { order.push_back(std::to_string(i)); }));
  }
  EXPECT_EQ(rt::SoundSystem::playingCount(), 4u);
  loop.advance(250);
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1"}));
  // The clock goes from 250 to 450 and passes two ends, 300 and 400, in one call. They must be
  // reported in order of time, although the long sound was started first.
  loop.advance(200);
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "long"}));
  // A dropped handle still completed: its listener ran.
}

TEST_F(SoundTest, ChannelKnowsPositionAndVolume) {
  auto s = sound(400);
  auto ch = s->play(100, 1, 0.5);
  EXPECT_DOUBLE_EQ(ch->volume(), 0.5);
  // Volume is capped at 1, so 3 is stored as 1.
  ch->setVolume(3);
  EXPECT_DOUBLE_EQ(ch->volume(), 1.0);
  loop.advance(50);
  EXPECT_EQ(ch->positionMs(), 150);
  // 350 ms have played in all. The first pass took 300, from 100 to 400, so the second is 50 ms in
  // and stands at 100 + 50 = 150.
  loop.advance(300);  // into the second loop, which restarts at 100
  EXPECT_EQ(ch->positionMs(), 150);
}

TEST_F(SoundTest, BadDataIsRejected) {
  std::string error;
  EXPECT_FALSE(rt::Sound::load({}, &error));
  EXPECT_FALSE(error.empty());
  const std::vector<uint8_t> junk(500, 0x41);
  EXPECT_FALSE(rt::Sound::load(junk, &error));
  // Data the null output cannot measure takes a length hint.
  auto hinted = rt::Sound::load(junk, &error, 250);
  ASSERT_TRUE(hinted);
  EXPECT_EQ(hinted->lengthMs(), 250);
  EXPECT_FALSE(rt::Sound::loadFile("/nonexistent/x.mp3", &error));
}

TEST(AudioInfo, SilentMp3IsValidAndMeasured) {
  auto mp3 = rt::silentMp3(300);
  EXPECT_EQ(rt::sniffAudioFormat(mp3), rt::AudioFormat::Mp3);
  const int64_t ms = rt::mp3LengthMs(mp3);
  // An mp3 consists of whole frames, so its length may run a little over the requested 300 ms but
  // must not fall short.
  EXPECT_GE(ms, 300);
  EXPECT_LE(ms, 330);
  // Behind an ID3v2 tag, and with trailing junk, the length stays.
  std::vector<uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
  // The tag header takes 10 bytes and its last size byte announces 20 more, so the audio starts at
  // byte 30.
  tagged.resize(30, 0);
  tagged.insert(tagged.end(), mp3.begin(), mp3.end());
  tagged.insert(tagged.end(), {1, 2, 3});
  EXPECT_EQ(rt::mp3LengthMs(tagged), ms);
  EXPECT_EQ(rt::wavLengthMs(wavOf(1234)), 1234);
}

}  // namespace
