// The one reset of the run's shared state, used at the end of the run and of every test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/core/OpenScreens.hpp"
#include "com/core/RunState.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/display/movie_clip.hpp"

namespace {

TEST(RunState, ResetGivesEveryFieldItsStartValueAndLetsGoOfWhatWasHeld) {
  // A row pairs a change that moves one global off its start value with a check that it is back.
  // New shared state needs its own row, or its reset goes unchecked.
  struct Field {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
  };
  // The test holds this clip until the end, so the null checks below prove that the globals let go
  // of it, not that the clip died.
  auto clip = std::make_shared<rt::MovieClip>();
  // Start values are not always empty or zero: courseIndex returns to 1, and ADarr to two entries
  // whose first has VER 1.0.
  const std::vector<Field> fields = {
      {"UID", [] { GlobalData::UID = "7"; }, [] { return GlobalData::UID.empty(); }},
      {"UserPass", [] { GlobalData::UserPass = "secret"; }, [] { return GlobalData::UserPass.empty(); }},
      {"XmlUserInfo", [] { GlobalData::XmlUserInfo = std::make_shared<pugi::xml_document>(); },
       [] { return !GlobalData::XmlUserInfo; }},
      {"UserSex", [] { GlobalData::UserSex = 1; }, [] { return GlobalData::UserSex == 0; }},
      {"i", [] { GlobalData::i = 9; }, [] { return GlobalData::i == 0; }},
      {"courseIndex", [] { GlobalData::courseIndex = 40; }, [] { return GlobalData::courseIndex == 1; }},
      {"DisplayOC", [&] { GlobalData::DisplayOC = clip; }, [] { return !GlobalData::DisplayOC; }},
      {"stageWidth", [] { GlobalData::stageWidth = 1280; }, [] { return GlobalData::stageWidth == 0; }},
      {"Client", [] { GlobalData::Client = "client"; }, [] { return GlobalData::Client == "dovazevorivar"; }},
      {"ScreenMode", [] { GlobalData::ScreenMode = true; }, [] { return !GlobalData::ScreenMode; }},
      {"Messages", [] { GlobalData::Messages = {"a"}; }, [] { return GlobalData::Messages.empty(); }},
      {"ADarr", [] { GlobalData::ADarr.clear(); },
       [] { return GlobalData::ADarr.size() == 2 && GlobalData::ADarr[0].VER == 1.0; }},
      {"serviceHost", [] { GlobalData::serviceHost = "http://elsewhere"; },
       [] { return GlobalData::serviceHost == "http://127.0.0.1:18080"; }},
      {"Url_KVRX", [] { GlobalData::init(); }, [] { return GlobalData::Url_KVRX.empty(); }},
      {"tempModule2", [] { GlobalData::tempModule2 = "x"; }, [] { return GlobalData::tempModule2 == "/appapk/sxmodule"; }},
      {"PNAME_MODULE", [] { Mark::PNAME_MODULE = "x"; }, [] { return Mark::PNAME_MODULE == "/appapk/sxmodule"; }},
      {"POST_URL", [] { Mark::POST_URL = "x"; }, [] { return Mark::POST_URL.empty(); }},
      {"m_ClassMap", [&] { CacheModule::m_ClassMap = clip; }, [] { return !CacheModule::m_ClassMap; }},
      {"Dialog_Cache", [&] { CacheModule::Dialog_Cache = clip; }, [] { return !CacheModule::Dialog_Cache; }},
  };
  for (const auto& f : fields) f.change();
  int heard = 0;
  // The callback counts into a local by reference, so a listener that survived the test would
  // write to a dead variable.
  GlobalData::EventOBJ->addEventListener("0x0002", rt::Listener::keyed(&heard, "heard", [&](rt::Event&) { ++heard; }));
  // Only a weak pointer leaves the block below. Once the block ends the test owns nothing of the
  // screen, so expired() tells whether anything else still holds it.
  std::weak_ptr<rt::EventDispatcher> screen;
  {
    auto open = std::make_shared<rt::EventDispatcher>();
    screen = open;
    OpenScreens::hold(open);
  }

  // Every change, the listener and the held screen must be in place before this call, since all
  // the checks after it compare against what it leaves.
  RunState::reset();
  for (const auto& f : fields) EXPECT_TRUE(f.atStart()) << f.name << " kept its value";
  // Dispatched after the reset on whatever EventOBJ now is, so the count stays 0 only if the old
  // listener is gone from it.
  GlobalData::EventOBJ->dispatch("0x0002");
  EXPECT_EQ(heard, 0) << "a listener of the old run still hears the global close";
  EXPECT_TRUE(screen.expired()) << "an open screen outlived the reset";
  EXPECT_EQ(OpenScreens::count(), 0u);
}

}  // namespace
