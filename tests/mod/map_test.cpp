// The course map on the package's own art: pages, course frames, paging, pointing, freezing.
#include "mod_fixture.hpp"

#include <algorithm>

#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/examModule/ExamModuleUI.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/art/bundle.hpp"

namespace {

class MapTest : public modtest::ModTest {
 protected:
  std::shared_ptr<Map1UI> openMap(unsigned i, unsigned j = 2) {
    GlobalData::i = i;
    GlobalData::j = j;
    auto map = rt::make<Map1UI>(nullptr);
    EXPECT_TRUE(built(map));
    EXPECT_TRUE(pumpUntil([&] { return map->menu() && map->menu()->isBuilt(); }));
    return map;
  }
  static std::shared_ptr<rt::MovieClip> mapMc(const std::shared_ptr<Map1UI>& map) {
    return map->uiClip()->getChild<rt::MovieClip>("mapMc");
  }
  static int frameOf(const std::shared_ptr<Map1UI>& map, unsigned course) {
    auto clip = mapMc(map)->getChild<rt::MovieClip>("mc" + std::to_string(course));
    return clip ? clip->currentFrame() : -1;
  }
};

TEST_F(MapTest, OpensOnThePageOfTheCurrentCourseWithEachClipOnItsFrame) {
  struct Case {
    unsigned i;
    int mapFrame;
    unsigned first, last;
  };
  for (auto c : {Case{1, 1, 1, 13}, Case{13, 1, 1, 13}, Case{14, 2, 14, 28}, Case{45, 3, 29, 45},
                 Case{46, 4, 46, 64}, Case{101, 6, 84, 101}, Case{102, 6, 84, 101}}) {
    auto map = openMap(c.i);
    ASSERT_TRUE(map->isBuilt()) << c.i;
    EXPECT_EQ(mapMc(map)->currentFrame(), c.mapFrame) << c.i;
    for (unsigned n = c.first; n <= c.last; ++n)
      EXPECT_EQ(frameOf(map, n), n < c.i ? 1 : n == c.i ? 2 : 3) << "i " << c.i << " course " << n;
    map->exit();
  }
}

TEST_F(MapTest, CourseZeroShowsNoPageUntilNext) {
  auto map = openMap(0);
  EXPECT_EQ(map->pageIndex(), Map1UI::kNoPage);
  click(find(map->uiClip(), "prev_btn"));
  EXPECT_EQ(map->pageIndex(), Map1UI::kNoPage);
  click(find(map->uiClip(), "next_btn"));
  EXPECT_EQ(map->pageIndex(), 0u);
  EXPECT_EQ(frameOf(map, 1), 3);  // course 0 is before every course
}

TEST_F(MapTest, PagingStopsAtBothEnds) {
  auto map = openMap(7);
  click(find(map->uiClip(), "prev_btn"));
  EXPECT_EQ(map->pageIndex(), 0u);
  for (int k = 0; k < 8; ++k) click(find(map->uiClip(), "next_btn"));
  EXPECT_EQ(map->pageIndex(), 5u);
  EXPECT_EQ(mapMc(map)->currentFrame(), 6);
  EXPECT_EQ(frameOf(map, 84), 3);
  click(find(map->uiClip(), "prev_btn"));
  EXPECT_EQ(mapMc(map)->currentFrame(), 5);
}

// Frames are reached by gotos that skip one (learnt 1 to ahead 3): each must show its own art.
TEST_F(MapTest, CourseClipsShowTheirOwnArtOnEachFrame) {
  auto map = openMap(7);
  auto clip = mapMc(map)->getChild<rt::MovieClip>("mc3");
  ASSERT_TRUE(clip->getChild<rt::DisplayObject>("practice_btn"));
  clip->gotoAndStop(3);
  EXPECT_FALSE(clip->getChild<rt::DisplayObject>("practice_btn"));
  EXPECT_FALSE(clip->getChild<rt::DisplayObject>("task_btn"));
  clip->gotoAndStop(2);
  EXPECT_TRUE(clip->getChild<rt::DisplayObject>("task_btn"));
  EXPECT_EQ(mapMc(map)->getChild<rt::MovieClip>("mc7")->getChild<rt::DisplayObject>("task_btn") != nullptr, true);
}

TEST_F(MapTest, PointingAtAHubButtonSpeaksItsNameAndCourseClicksSpeakATip) {
  auto map = openMap(7);
  // Each button speaks its own name: sound k is the package's bt<k>.mp3.
  const std::pair<const char*, const char*> names[] = {
      {"pass1_btn", "btSound1"},          {"pass2_btn", "btSound2"},           {"pass3_btn", "btSound3"},
      {"mp_btn", "btSound4"},             {"logicModule_btn", "btSound5"},     {"operationModule_btn", "btSound6"},
      {"gameModule_btn", "btSound7"},     {"examModule_btn", "btSound8"}};
  for (const auto& [button, sound] : names) {
    pointAt(find(map->uiClip(), button));
    ASSERT_TRUE(GlobalData::mainSceneBtnSound) << button;
    ASSERT_TRUE(map->resourceLoader()->getSound(sound)) << sound;
    EXPECT_EQ(GlobalData::mainSceneBtnSound->sound(), map->resourceLoader()->getSound(sound)) << button;
  }
  pointAt(find(map->uiClip(), "gameModule_btn"));
  // Clicking the game park does not speak again.
  auto spoken = GlobalData::mainSceneBtnSound;
  click(find(map->uiClip(), "gameModule_btn"));
  EXPECT_EQ(GlobalData::mainSceneBtnSound, spoken);

  // The tip drawn at the lowest and the highest random value is one of the three.
  for (double r : {0.0, 0.999999}) {
    loop_.setRandomSource([r] { return r; });
    click(find<rt::MovieClip>(mapMc(map), "mc5")->getChild<rt::DisplayObject>("body"));
    ASSERT_TRUE(map->tipSound()) << r;
    EXPECT_TRUE(map->tipSound()->sound()) << r;
  }
}

TEST_F(MapTest, MenuLivesInsideTheMapAndFreezeLeavesTheMapOnTop) {
  auto map = openMap(7);
  auto menu = map->menu();
  EXPECT_EQ(menu->ui()->parent(), map->uiClip().get());
  EXPECT_EQ(std::count_if(root_->children().begin(), root_->children().end(),
                          [&](auto& c) { return c == map->uiClip(); }),
            1);

  menu->dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  ASSERT_TRUE(GlobalData::backgroundBitmap);
  EXPECT_TRUE(onTop(GlobalData::backgroundBitmap));
  EXPECT_EQ(map->uiClip()->parent(), nullptr);

  menu->dispatchEvent(UIEvent(UIEvent::MODULE_ENTITY));
  EXPECT_TRUE(onTop(map->uiClip()));
  EXPECT_EQ(GlobalData::backgroundBitmap->parent(), nullptr);
}

// An avatar the hub gave up, or one off the configured hosts, costs the menu only the picture.
TEST_F(MapTest, MenuShowsTheDefaultHeadForAnAvatarTheHubGaveUp) {
  struct Case {
    std::string urlFace, hubFace;
  };
  const std::string missing = service_.baseUrl() + "/faces/7.jpg";
  for (const Case& c : {Case{missing, ""}, Case{"https://elsewhere.example/7.jpg", "https://elsewhere.example/7.jpg"},
                        Case{"file:///etc/passwd", "file:///etc/passwd"}}) {
    GlobalData::urlFace = c.urlFace;
    GlobalData::Url_Face = c.hubFace;
    GlobalData::userSex = 1;
    auto map = openMap(7);
    ASSERT_TRUE(map->menu() && map->menu()->isBuilt()) << c.urlFace;
    EXPECT_EQ(find<rt::MovieClip>(map->uiClip(), "head_mc")->currentFrame(), MenuUI::headFrame(1)) << c.urlFace;
    EXPECT_TRUE(GlobalData::urlFace.empty());
    map->exit();
  }
  GlobalData::Url_Face.clear();
}

TEST_F(MapTest, AllLearntAndRefresh) {
  auto map = openMap(101, 9);
  auto text = find<rt::TextField>(map->uiClip(), "progress_txt");
  auto learn = find<rt::MovieClip>(map->uiClip(), "learn_mc");
  EXPECT_EQ(text->text(), "101/101");
  EXPECT_EQ(learn->currentFrame(), 2);  // stage 9 beside the numbers

  GlobalData::i = 102;
  map->uiClip()->dispatch(Map1UI::EVENT_CHANGE_UI);
  EXPECT_EQ(text->text(), "已学完");
  EXPECT_EQ(frameOf(map, 101), 2);  // the clips keep what they showed
  click(find(map->uiClip(), "prev_btn"));
  click(find(map->uiClip(), "next_btn"));
  EXPECT_EQ(frameOf(map, 101), 1);

  // A refresh takes the course from the service and keeps the stage code held.
  service_.learningState("46", "1");
  GlobalData::j = 8;
  map->updateCourseProgress();
  ASSERT_TRUE(pumpUntil([] { return GlobalData::i == 46; }));
  EXPECT_EQ(GlobalData::j, 8u);
  EXPECT_TRUE(GlobalData::currentCourseIsOver);
  EXPECT_EQ(mapMc(map)->currentFrame(), 4);
  EXPECT_EQ(text->text(), "46/101");
}

}  // namespace

TEST_F(MapTest, ExamButtonOpensTheExamListOverTheMap) {
  service_.reply("getPaperName", "<Success>1</Success><Paper name=\"试卷\"/>");
  auto map = openMap(7);
  click(find(map->uiClip(), "examModule_btn"));
  auto list = std::dynamic_pointer_cast<ExamModuleUI>(map->hubScreen());
  ASSERT_TRUE(list);
  ASSERT_TRUE(built(list));
  EXPECT_EQ(map->uiClip()->parent(), nullptr) << "the list takes the map's place";
  click(find(list->uiClip(), "exit_btn"));
  EXPECT_NE(map->uiClip()->parent(), nullptr);
}

// While a hub screen still loads the map stays live; a second touch opens no second screen.
TEST_F(MapTest, ASecondHubButtonWhileAScreenLoadsOpensNothingMore) {
  service_.reply("getPaperName", "<Success>1</Success><Paper name=\"试卷\"/>");
  auto map = openMap(7);
  click(find(map->uiClip(), "examModule_btn"));
  auto first = map->hubScreen();
  ASSERT_TRUE(first && !first->isBuilt());
  click(find(map->uiClip(), "gameModule_btn"));
  click(find(map->uiClip(), "examModule_btn"));
  EXPECT_EQ(map->hubScreen(), first);
  ASSERT_TRUE(built(first));
  click(find(first->uiClip(), "exit_btn"));
  click(find(map->uiClip(), "examModule_btn"));  // once it closed, the next one opens
  EXPECT_NE(map->hubScreen(), first);
}

// However the map closes, its menu goes with it, and with both their art.
TEST_F(MapTest, ClosingTheMapReleasesItsMenuAndTheirArt) {
  for (bool globalClose : {false, true}) {
    auto map = openMap(7);
    std::weak_ptr<Map1UI> weakMap = map;
    std::weak_ptr<MenuUI> menu = map->menu();
    std::weak_ptr<const rt::art::Bundle> mapArt = rt::art::Bundle::owning(map->uiClip().get());
    std::weak_ptr<const rt::art::Bundle> menuArt = rt::art::Bundle::owning(map->menu()->ui().get());
    ASSERT_FALSE(mapArt.expired() || menuArt.expired());
    if (globalClose) GlobalData::EventOBJ->dispatch("0x0002");
    else map->exit();
    map.reset();
    for (int k = 0; k < 3; ++k) loop_.tick();
    EXPECT_TRUE(weakMap.expired()) << globalClose;
    EXPECT_TRUE(menu.expired()) << globalClose;
    EXPECT_TRUE(mapArt.expired()) << globalClose;
    EXPECT_TRUE(menuArt.expired()) << globalClose;
  }
}
