// The gift album against the embedded service: earned gifts by the learning state, pages loaded
// once, the last page's five gifts, the large view, the menu's button, a failed facts reply, and
// the tooltip with each gift's condition.
#include <gtest/gtest.h>

#include "com/core/ToolTip.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/gift/GiftUI.hpp"
#include "com/module/durudo/others_ui/GiftShow_ui.hpp"
#include "engine_fixture.hpp"

namespace enginetest {
namespace {

class GiftAlbumTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    login();
  }
  std::shared_ptr<rt::MovieClip> slot(const std::shared_ptr<GiftUI>& a, int k) {
    return find<rt::MovieClip>(a->uiClip(), "show" + std::to_string(k) + "_mc");
  }
  std::string name(const std::shared_ptr<GiftUI>& a, int k) {
    return find<rt::TextField>(slot(a, k), "name_txt")->text();
  }
  int pictures(const std::shared_ptr<GiftUI>& a, int k) {
    return find<rt::MovieClip>(slot(a, k), "mc")->numChildren();
  }
};

TEST_F(GiftAlbumTest, EarnedGiftsShowPicturesTheRestTheirNamesPageByPage) {
  EXPECT_EQ(GiftUI::existingGifts(1, false), 0u);  // before the first course: none, not a wrap-around
  EXPECT_EQ(GiftUI::existingGifts(0, false), 0u);
  EXPECT_EQ(GiftUI::existingGifts(3, true), 3u);
  EXPECT_EQ(GiftUI::existingGifts(102, false), 101u);

  GlobalData::i = 3;
  GlobalData::currentCourseIsOver = false;
  auto album = rt::make<GiftUI>();
  ASSERT_TRUE(pumpUntil([&] { return album->isBuilt(); }));
  const int empty = pictures(album, 8);
  EXPECT_GT(pictures(album, 1), empty);  // gifts 1 and 2 earned
  EXPECT_GT(pictures(album, 2), empty);
  EXPECT_EQ(pictures(album, 3), empty);
  EXPECT_EQ(name(album, 1), "");
  EXPECT_EQ(name(album, 3), "彩色气球");
  EXPECT_FALSE(find(album->uiClip(), "s_btn")->visible());
  EXPECT_EQ(find<rt::TextField>(album->uiClip(), "currentPage_txt")->text(), "当前页: 1/13");
  EXPECT_EQ(proxy_->seen("getGiftInfo").size(), 8u);

  // The large view of an earned gift; an unearned one ignores the touch.
  click(find(slot(album, 3), "mc"));
  EXPECT_FALSE(album->giftShow());
  click(find(slot(album, 2), "mc"));
  ASSERT_TRUE(album->giftShow());
  auto view = album->giftShow();
  ASSERT_TRUE(pumpUntil([&] { return view->isBuilt(); }));
  click(find(view->uiClip(), "close_btn"));
  EXPECT_FALSE(album->giftShow());

  // Page 2 loads once; the pictures of page 1 leave its slots and come back without a reload.
  click(find(album->uiClip(), "x_btn"));
  ASSERT_TRUE(pumpUntil([&] { return name(album, 1) == "小金鱼"; }));  // gift 9
  EXPECT_EQ(pictures(album, 1), empty);
  click(find(album->uiClip(), "s_btn"));
  EXPECT_GT(pictures(album, 1), empty);
  click(find(album->uiClip(), "x_btn"));
  EXPECT_EQ(name(album, 1), "小金鱼");
  pumpFor(100);
  EXPECT_EQ(proxy_->seen("getGiftInfo").size(), 16u);

  // The last page: gifts 97 to 101 in five slots.
  for (int p = 3; p <= 13; ++p) {
    click(find(album->uiClip(), "x_btn"));
    ASSERT_TRUE(pumpUntil([&] { return album->currentPage() == static_cast<unsigned>(p) &&
                                       !album->resourceLoader()->batchRunning(); }));
  }
  ASSERT_TRUE(pumpUntil([&] { return name(album, 5) == "数学小能手"; }));
  EXPECT_TRUE(slot(album, 5)->visible());
  EXPECT_FALSE(slot(album, 6)->visible());
  EXPECT_FALSE(find(album->uiClip(), "x_btn")->visible());
  EXPECT_EQ(find<rt::TextField>(album->uiClip(), "currentPage_txt")->text(), "当前页: 13/13");
}

// A pointer event at a stage point on an area.
void point(const std::shared_ptr<rt::DisplayObject>& area, const char* type, double x, double y) {
  rt::MouseEvent e(type, false);
  e.stageX = x;
  e.stageY = y;
  area->dispatchEvent(e);
}

TEST_F(GiftAlbumTest, PointingAtAGiftShowsHowItIsEarnedAboveThePointerInsideTheStage) {
  GlobalData::i = 1;
  auto album = rt::make<GiftUI>();
  ASSERT_TRUE(pumpUntil([&] { return album->isBuilt(); }));
  auto tip = album->tooltips();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->parent(), album->uiClip().get());
  EXPECT_FALSE(tip->visible());
  EXPECT_FALSE(tip->mouseEnabled());

  auto third = slot(album, 3);
  point(third, rt::events::kRollOver, 400, 300);
  ASSERT_TRUE(tip->visible());
  EXPECT_EQ(tip->label()->text(), "获得条件：\n学完第3课“比大小、比长短、比高矮”，就能得到彩色气球");
  EXPECT_EQ(album->uiClip()->getChildAt(album->uiClip()->numChildren() - 1), tip);  // on top
  EXPECT_DOUBLE_EQ(tip->x(), 400 - 6);
  EXPECT_DOUBLE_EQ(tip->y(), 300 - tip->label()->height() - 12);
  point(third, rt::events::kMouseMove, 20, 10);  // near the top edge: down to 5 and 15 to the right
  EXPECT_DOUBLE_EQ(tip->y(), 5);
  EXPECT_DOUBLE_EQ(tip->x(), 20 - 6 + 15);
  point(third, rt::events::kMouseMove, 1270, 300);  // near the right edge: to the pointer's left
  EXPECT_DOUBLE_EQ(tip->x(), 1270 - 6 - tip->width());
  point(third, rt::events::kRollOut, 1270, 300);
  EXPECT_FALSE(tip->visible());
  point(third, rt::events::kMouseMove, 600, 300);  // no longer followed
  EXPECT_FALSE(tip->visible());

  // Another page registers the same slots again with their new texts, one listener each.
  click(find(album->uiClip(), "x_btn"));
  ASSERT_TRUE(pumpUntil([&] { return name(album, 1) == "小金鱼"; }));
  EXPECT_EQ(tip->registeredCount(), 8u);
  EXPECT_NE(tip->messageOf(slot(album, 1).get()).find("小金鱼"), std::string::npos);
  int shown = 0;
  slot(album, 1)->addEventListener(rt::events::kRollOver, rt::Listener::keyed(this, "n", [&](rt::Event&) { ++shown; }));
  point(slot(album, 1), rt::events::kRollOver, 400, 300);
  EXPECT_EQ(shown, 1);
  EXPECT_NE(tip->label()->text().find("小金鱼"), std::string::npos);

  click(find(album->uiClip(), "exit_btn"));
  EXPECT_FALSE(tip->parent());
  EXPECT_EQ(tip->registeredCount(), 0u);
  EXPECT_FALSE(slot(album, 1)->hasEventListener(rt::events::kRollOut));
}

TEST_F(GiftAlbumTest, AFailedFactsReplyKeepsTheAlbumFromShowing) {
  proxy_->breakNext("getGiftInfo", 1);
  auto album = rt::make<GiftUI>();
  pumpFor(400);
  EXPECT_FALSE(album->isBuilt() && album->uiClip()->parent());
}

TEST_F(GiftAlbumTest, TheMenusGiftButtonOpensTheAlbumOverTheFrozenMapAndItsExitUnfreezes) {
  auto map = rt::make<Map1UI>(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return map->isBuilt() && map->menu() && map->menu()->isBuilt(); }));
  click(find(map->menu()->uiClip(), "gift_btn"));
  EXPECT_FALSE(map->uiClip()->parent());
  ASSERT_TRUE(pumpUntil([&] { return find(root_, "show1_mc") != nullptr; }));
  click(find(root_, "exit_btn"));
  EXPECT_TRUE(map->uiClip()->parent());
  EXPECT_FALSE(find(root_, "show1_mc"));
}

}  // namespace
}  // namespace enginetest
