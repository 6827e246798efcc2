// The hub's main button opens the module; the menu's exit brings the hub back with its music.
#include "mod_fixture.hpp"

#include "com/core/SoundPlayer.hpp"
#include "com/module/boot/ClassMap.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "rt/audio/sound.hpp"

namespace {

class HubReturnTest : public modtest::ModTest {};

TEST_F(HubReturnTest, ExitFromTheMenuShowsTheHubAgainWithItsMusic) {
  GlobalData::BgSound = std::make_shared<SoundPlayer>();
  GlobalData::BgSound->AddSound(rt::Sound::loadFile(modtest::package() + "/bg.mp3"));
  service_.learningState("7", "3");
  auto hub = rt::make<ClassMap>();
  hub->Init();
  ASSERT_TRUE(pumpUntil([&] { return hub->shown(); }));

  click(find(root_, "btnmain"));
  EXPECT_FALSE(hub->shown());
  EXPECT_FALSE(GlobalData::BgSound->playing());
  ASSERT_TRUE(pumpUntil([] { return Map1UI::UI_g() && Map1UI::UI_g()->stage() && find(Map1UI::UI_g(), "exit_btn"); }));

  click(find(Map1UI::UI_g(), "exit_btn"));
  EXPECT_TRUE(hub->shown());
  EXPECT_TRUE(GlobalData::BgSound->playing());
  EXPECT_EQ(GlobalData::UI ? GlobalData::UI->parent() : nullptr, nullptr);  // the module root is gone
  GlobalData::BgSound->Stop();
  GlobalData::BgSound.reset();
}

}  // namespace
