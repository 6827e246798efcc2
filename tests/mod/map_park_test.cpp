// The course map's game button opens the game park over the map; the park's exit brings it back.
#include "mod_fixture.hpp"

#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"

namespace {

class MapParkTest : public modtest::ModTest {};

TEST_F(MapParkTest, TheGameButtonOpensTheParkAndItsExitBringsTheMapBack) {
  GlobalData::i = 7;
  GlobalData::j = 2;
  auto map = rt::make<Map1UI>(nullptr);
  ASSERT_TRUE(built(map));
  ASSERT_TRUE(pumpUntil([&] { return map->menu() && map->menu()->isBuilt(); }));
  click(find(map->uiClip(), "gameModule_btn"));
  ASSERT_TRUE(pumpUntil([&] { return indexOnRoot(map->uiClip()) < 0; })) << "the park never took the map's place";
  auto top = root_->getChildAt(root_->numChildren() - 1);
  auto parkClip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(top);
  ASSERT_TRUE(parkClip);
  for (int n = 1; n <= 7; ++n) EXPECT_TRUE(find(parkClip, "game" + std::to_string(n) + "_btn")) << n;
  click(find(parkClip, "exit_btn"));
  EXPECT_TRUE(onTop(map->uiClip()));
  EXPECT_LT(indexOnRoot(top), 0);
}

}  // namespace
