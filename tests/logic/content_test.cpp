// The logic games' art as the code judges it: every scene holds its right and wrong instances,
// game 1's mark stands on the right choice, game 4's right piece is the target's own shape, and
// every tangram piece covers its outline exactly.
#include <cmath>

#include "rt/display/movie_clip.hpp"

#include "logic/logic_fixture.hpp"

namespace {

using logictest::LogicTest;

// The tests inspect scenes without playing them: a game is started from its menu, gotoAndStop puts
// its clip on a chosen frame, and pieces are then found by name and measured. The helpers search
// the display tree at any depth, read a label from nested objects and compare rectangles. Screens
// are closed from the inside out, game, menu, then hub, because openMenu builds a new hub for the
// next level.
int count(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
  int n = 0;
  for (const auto& c : in->children()) {
    if (c->name() == name) ++n;
    if (auto sub = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c)) n += count(sub, name);
  }
  return n;
}

// The text of the first text field under `d`.
std::string firstText(const rt::DisplayObjectPtr& d) {
  if (auto t = std::dynamic_pointer_cast<rt::TextField>(d)) return t->text();
  if (auto b = std::dynamic_pointer_cast<rt::SimpleButton>(d)) return firstText(b->upState());
  // Children are searched depth first, and an empty text does not end the search, so a blank field
  // ahead of the label is passed over.
  if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(d))
    for (const auto& child : c->children())
      if (auto s = firstText(child); !s.empty()) return s;
  // A null object also ends here, since a cast of a null pointer gives null.
  return "";
}

// The tolerance applies to position and size separately, and a difference equal to it still
// passes.
bool near(const rt::Rect& a, const rt::Rect& b, double tol) {
  return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
         std::abs(a.height - b.height) <= tol;
}

TEST_F(LogicTest, ChoiceScenesHoldOneRightChoiceAndGameOnesMarkStandsOnIt) {
  struct Game {
    unsigned no, levels;
  };
  for (const Game g : {Game{1, 3}, Game{2, 2}}) {
    for (unsigned level = 1; level <= g.levels; ++level) {
      auto menu = openMenu(g.no);
      auto game = std::dynamic_pointer_cast<PictureChoiceGame>(start(menu, level));
      ASSERT_TRUE(game);
      auto mc = game->currentMC();
      for (int f = 1; f <= 10; ++f) {
        mc->gotoAndStop(f);
        // Exactly one match also means that a search by this name cannot pick a different
        // instance.
        EXPECT_EQ(count(mc, "rightBtn"), 1) << g.no << "/" << level << "/" << f;
        EXPECT_GE(count(mc, "wrongBtn"), 2) << g.no << "/" << level << "/" << f;
        if (g.no == 1) {
          // Both positions are taken in stage coordinates, as the button and the mark may have
          // different parents. A button at x 300 and 120 wide has its centre at 360, so a mark
          // from 358 to 362 passes; height is not compared.
          const auto right = find(mc, "rightBtn")->getBounds(stage_.get());
          const auto mark = find(mc, "rightMC")->localToGlobal({0, 0});
          EXPECT_NEAR(mark.x, right.x + right.width / 2, 2) << level << "/" << f;
        }
        if (g.no == 2 && level == 2) {
          // The right number is the count of rolling objects.
          const int objects = find<rt::DisplayObjectContainer>(mc, "objs_mc")->numChildren();
          const std::string shown = firstText(find(mc, "rightBtn"));
          EXPECT_EQ(shown, std::to_string(objects)) << f;
        }
      }
      click(find(game->uiClip(), "exit_btn"));
      click(find(menu->uiClip(), "exit_btn"));
      click(find(hub_->uiClip(), "exit_btn"));
    }
  }
}

TEST_F(LogicTest, GameFoursRightPieceHasTheTargetsShape) {
  for (unsigned level = 1; level <= 2; ++level) {
    auto menu = openMenu(4);
    auto game = std::dynamic_pointer_cast<logicGame4::LogicGameUI>(start(menu, level));
    ASSERT_TRUE(game);
    auto mc = game->currentMC();
    for (int f = 1; f <= 10; ++f) {
      mc->gotoAndStop(f);
      auto dest = find<rt::MovieClip>(mc, "destMC");
      ASSERT_TRUE(dest && find(mc, "rightMC") && find(mc, "wrongMC1") && find(mc, "wrongMC2")) << f;
      // Pieces are drawn at 70/78 of their hole: the right one matches the hole's size in both axes.
      const auto hole = dest->getBounds(dest.get());
      // Bounds are taken in each object's own space, so a scale set on the piece or the hole does
      // not affect the ratio. The errors of both axes are added: for a 78 by 78 hole, a 72 by 70
      // piece gives 0.026 and passes, while 73 by 70 gives 0.038 and fails.
      auto ratio = [&](const char* name) {
        auto piece = find(mc, name);
        const auto b = piece->getBounds(piece.get());
        return std::abs(b.width / hole.width - 70.0 / 78) + std::abs(b.height / hole.height - 70.0 / 78);
      };
      EXPECT_LT(ratio("rightMC"), 0.03) << f;
    }
    click(find(game->uiClip(), "exit_btn"));
    click(find(menu->uiClip(), "exit_btn"));
    click(find(hub_->uiClip(), "exit_btn"));
  }
}

TEST_F(LogicTest, EveryTangramPieceCoversItsOutlineExactly) {
  for (unsigned level = 1; level <= 2; ++level) {
    auto menu = openMenu(3);
    auto game = std::dynamic_pointer_cast<logicGame3::LogicGameUI>(start(menu, level));
    ASSERT_TRUE(game);
    for (int f = 1; f <= 5; ++f) {
      game->currentMC()->gotoAndStop(f);
      // The container is fetched again after the frame change, so the pieces belong to the figure
      // now shown.
      auto box = game->container();
      ASSERT_TRUE(box);
      double area = 0;
      for (int k = 1; k <= 7; ++k) {
        const std::string name = "dragObj" + std::to_string(k);
        auto piece = find(box, name);
        auto outline = find(box, "kuang" + std::to_string(k));
        ASSERT_TRUE(piece && outline) << f << " " << k;
        const auto at = game->targetOf(name);
        // The piece is moved onto its target just for the comparison; its own place is kept and
        // put back below.
        const double x0 = piece->x(), y0 = piece->y();
        piece->setX(at.x);
        piece->setY(at.y);
        EXPECT_TRUE(near(piece->getBounds(stage_.get()), outline->getBounds(stage_.get()), 0.01)) << level << "/" << f << "/" << k;
        const auto b = piece->getBounds(piece.get());
        // This adds up bounding boxes, not the shapes' true areas, so the sum is no measure of the
        // figure.
        area += b.width * b.height;
        piece->setX(x0);
        piece->setY(y0);
      }
      // Two empty rectangles at the same place would pass the comparison above; a positive sum
      // rules out a figure made up of nothing but empty pieces.
      EXPECT_GT(area, 0);
    }
    click(find(game->uiClip(), "exit_btn"));
    click(find(menu->uiClip(), "exit_btn"));
    click(find(hub_->uiClip(), "exit_btn"));
  }
}

}  // namespace
