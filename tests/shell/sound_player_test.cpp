// The sound list player: single plays, runs with pauses, keys and stopping.
#include "com/core/SoundPlayer.hpp"
#include "rt/audio/audio_info.hpp"
#include "rt/audio/sound.hpp"
#include "shell_fixture.hpp"

using namespace shelltest;

namespace {

// Runs a SoundPlayer on the virtual clock with a short silent MP3 and checks which completion
// events come out and in what order. The fixture logs both event types under their own names, so a
// test queues entries, starts them, advances loop_ and compares log_. An empty log_ means that
// neither an entry nor a whole run has reported its end.
class SoundPlayerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    const auto bytes = rt::silentMp3(400);
    sound_ = rt::Sound::load(bytes);
    ASSERT_TRUE(sound_);
    for (const char* t : {UIEvent::SOUND_COMPLETE_One, rt::events::kSoundComplete})
      player_.addEventListener(t, rt::Listener::keyed(this, t, [this, t](rt::Event&) { log_.push_back(t); }));
  }
  std::shared_ptr<rt::Sound> sound_;
  SoundPlayer player_;
  std::vector<std::string> log_;
};

}  // namespace

TEST_F(SoundPlayerTest, ARunWithPausesReportsEachEntryThenTheEnd) {
  player_.AddSound(sound_, 0, 1);
  player_.AddSound(sound_, 1, 0);
  player_.AddSound(sound_);
  player_.Play();
  // An entry reports only once its pause after is over: about 400 ms of sound plus 1 s of pause
  // reaches beyond the 1000 ms advanced here.
  loop_.advance(1000);
  EXPECT_TRUE(log_.empty()) << "first entry's pause after is still running";
  loop_.advance(10'000);
  EXPECT_EQ(log_, (std::vector<std::string>{"SOUND_COMPLETE", "SOUND_COMPLETE", "soundComplete"}));
}

TEST_F(SoundPlayerTest, StopDuringAPauseCancelsIt) {
  player_.AddSound(sound_, 2, 0);
  player_.Play();
  loop_.advance(500);
  player_.Stop();
  loop_.advance(10'000);
  EXPECT_TRUE(log_.empty());
}

TEST_F(SoundPlayerTest, PlayOneLoopsWithoutGapsAndIgnoresIndexesOutsideTheList) {
  player_.AddSound(sound_, 0, 0, "bgsound");
  // Has a key of its own beside the logging listener, so each end is both logged and answered by a
  // restart.
  player_.addEventListener(UIEvent::SOUND_COMPLETE_One, rt::Listener::keyed(this, "again", [this](rt::Event&) { player_.PlayOne(0); }));
  player_.PlayOne(0);
  // Ten ms past the third end: three ends are logged and the fourth play is under way.
  loop_.advance(sound_->lengthMs() * 3 + 10);
  EXPECT_EQ(log_.size(), 3u);
  EXPECT_TRUE(player_.playing());
  player_.PlayOne(1);
  player_.PlayOne(-1);
  EXPECT_TRUE(player_.playing()) << "the sound that plays goes on";
  player_.Stop();
  EXPECT_FALSE(player_.playing());
}

TEST_F(SoundPlayerTest, KeysFindTheFirstEntryAndEmptyKeysFileUnderTheIndex) {
  auto other = rt::Sound::load(rt::silentMp3(900));
  player_.AddSound(sound_);
  player_.AddSound(other, 0, 0, "dup");
  player_.AddSound(sound_, 0, 0, "dup");
  player_.PlayKey("0");
  EXPECT_EQ(player_.GetLastSound(), sound_);
  player_.PlayKey("dup");
  EXPECT_EQ(player_.GetLastSound(), other);
  player_.PlayKey("missing");
  // An empty key finds nothing, although entry 0 was added without one; that entry answers to "0".
  player_.PlayKey("");
  EXPECT_EQ(player_.GetLastSound(), other);
  EXPECT_FALSE(player_.GetSound(3));
  player_.Clear();
  EXPECT_EQ(player_.GetSoundCount(), 0);
}

TEST_F(SoundPlayerTest, AnEntryWithoutSoundPlaysNothingAndReportsNothing) {
  player_.AddSound(nullptr);
  player_.PlayOne(0);
  player_.Play();
  loop_.advance(5000);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(player_.playing());
}

TEST_F(SoundPlayerTest, ARangeEndsAfterThePauseBeforeOfTheFirstEntryBeyondIt) {
  player_.AddSound(sound_);
  player_.AddSound(sound_);
  player_.AddSound(sound_);
  // The end index is exclusive: entries 0 and 1 report, entry 2 does not, then the run closes.
  player_.PlayMulti(0, 2);
  loop_.advance(10'000);
  EXPECT_EQ(log_, (std::vector<std::string>{"SOUND_COMPLETE", "SOUND_COMPLETE", "soundComplete"}));
}
