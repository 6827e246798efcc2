// Containers, stage notices, transforms, bounds and invalidation.
#include <cmath>

#include "display_fixture.hpp"

namespace {
using namespace display_test;

// Notices are logged as "name:type" in the order they arrive, so a test can compare a whole
// sequence at once.
struct Tree : StageTest {
  std::vector<std::string> log;
  // Call this once the tree is built, so that the adds of the setup stay out of the log.
  void watch(const std::shared_ptr<rt::DisplayObject>& o, const std::string& n) {
    o->setName(n);
    for (auto type : {rt::events::kAddedToStage, rt::events::kRemovedFromStage, rt::events::kAdded, rt::events::kRemoved})
      o->addEventListener(type, listener(n + type, [this, n, type, o = o.get()](rt::Event& e) {
        // A notice that passes through this listener on behalf of a descendant has the descendant
        // as its target and is skipped, so it is logged under one name only.
        if (e.target() == o) log.push_back(n + ":" + type);
      }));
  }
};

// One child list is carried through the whole test, so each check depends on the order the earlier
// calls left.
TEST_F(Tree, ContainerOperations) {
  auto root = rt::make<rt::Sprite>();
  auto a = box(0, 0, 1, 1, 1, "a"), b = box(0, 0, 1, 1, 1, "b"), c = box(0, 0, 1, 1, 1, "c");
  root->addChild(a);
  root->addChild(b);
  // The list is now c, a, b.
  root->addChildAt(c, 0);
  EXPECT_EQ(root->getChildIndex(c.get()), 0);
  // Adding a child again moves it and makes no second entry: a, b, c. That is why the count below
  // is still 3.
  root->addChild(c);  // again: to the top
  EXPECT_EQ(root->getChildAt(2), c);
  // An index past the end is held to the last place, so c stays at 2.
  root->setChildIndex(c, 99);
  EXPECT_EQ(root->getChildIndex(c.get()), 2);
  // a moves from 0 to 1 and b slides down to 0, giving b, a, c.
  root->setChildIndex(a, 1);
  EXPECT_EQ(root->getChildByName("b"), root->getChildAt(0));
  EXPECT_EQ(root->numChildren(), 3);

  auto other = rt::make<rt::Sprite>();
  // No removeChild comes first: the new parent takes b out of the old list, which leaves a, c in
  // root.
  other->addChild(b);  // one parent per object
  EXPECT_EQ(root->numChildren(), 2);
  EXPECT_EQ(b->parent(), other.get());
  EXPECT_FALSE(root->contains(b.get()));
  // An object counts as contained in itself.
  EXPECT_TRUE(root->contains(root.get()));

  // Refused: null, itself, an ancestor (cycle), the index of a stranger.
  root->addChild(nullptr);
  root->addChild(root);
  a->addChild(root);
  EXPECT_EQ(root->parent(), nullptr);
  // b now belongs to other, so for root it is a stranger: the lookup gives -1, and the removal
  // gives null and not b.
  EXPECT_EQ(root->getChildIndex(b.get()), -1);
  EXPECT_EQ(root->removeChild(b), nullptr);
  // With two children left, 7 is out of range and yields null.
  EXPECT_EQ(root->removeChildAt(7), nullptr);
  EXPECT_EQ(root->getChildAt(-1), nullptr);
  // Clearing the list must also reset the parent link of each child, which the check on a covers.
  root->removeChildren();
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_EQ(a->parent(), nullptr);
}

// The steps run on one tree, each starting where the last one stopped, so they cannot be reordered
// or run alone. In the expected lists an object's own added or removed comes before the stage
// notices, and those go from parent to child.
TEST_F(Tree, StageNoticesReachTheWholeSubtreeSynchronously) {
  auto outer = rt::make<rt::Sprite>(), inner = rt::make<rt::Sprite>(), leaf = rt::make<rt::Sprite>();
  outer->addChild(inner);
  inner->addChild(leaf);
  watch(outer, "outer");
  watch(inner, "inner");
  watch(leaf, "leaf");
  auto holder = rt::make<rt::Sprite>();
  stage->addChild(holder);

  struct Step {
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  const std::vector<Step> steps = {
      {[&] { holder->addChild(outer); }, {"outer:added", "outer:addedToStage", "inner:addedToStage", "leaf:addedToStage"}},
      // Moving within the stage: no stage notices.
      {[&] { stage->addChild(outer); }, {"outer:removed", "outer:added"}},
      {[&] { outer->addChild(leaf); }, {"leaf:removed", "leaf:added"}},
      {[&] { stage->removeChild(outer); },
       {"outer:removed", "outer:removedFromStage", "inner:removedFromStage", "leaf:removedFromStage"}},
      // Off the stage: plain added/removed only.
      {[&] { inner->addChild(leaf); }, {"leaf:removed", "leaf:added"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    // Cleared before each step, so the comparison sees the notices of that step alone.
    log.clear();
    steps[i].act();
    EXPECT_EQ(log, steps[i].expected) << "step " << i;
  }
  // leaf still sits in inner and inner in outer; its stage is gone because outer, further up, was
  // removed.
  EXPECT_EQ(leaf->stage(), nullptr);
}

// The stage notice goes to a before b. When b's turn comes it has already been taken out, so the
// walk must look at the tree as it is then and not at a list made beforehand.
TEST_F(Tree, HandlersOfNoticesMayChangeTheTree) {
  auto a = rt::make<rt::Sprite>(), b = rt::make<rt::Sprite>();
  a->addChild(b);
  // b leaves again as soon as it arrives; a's stage notice still comes, b's does not.
  int aNotices = 0, bNotices = 0;
  a->addEventListener(rt::events::kAddedToStage, listener("a", [&](rt::Event&) {
    ++aNotices;
    a->removeChild(b);
  }));
  b->addEventListener(rt::events::kAddedToStage, listener("b", [&](rt::Event&) { ++bNotices; }));
  // The notices run inside this call, so the counts can be checked without a tick.
  stage->addChild(a);
  EXPECT_EQ(aNotices, 1);
  EXPECT_EQ(bNotices, 0);
  EXPECT_EQ(b->stage(), nullptr);
  EXPECT_EQ(a->numChildren(), 0);
}

TEST_F(Tree, WidthAndHeightAreParentSpaceBoundsAndSettingThemScales) {
  // A setW or setH of -1 leaves that side unset. At 90 degrees the box is 20 wide and 100 high in
  // its parent, so a width of 40 needs scaleY 2 and a height of 300 needs scaleX 3.
  struct Case {
    double rotation, setW, setH;
    double scaleX, scaleY;  // expected
  };
  // A 100 x 20 box.
  const std::vector<Case> cases = {
      {0, 50, -1, 0.5, 1},
      {0, -1, 40, 1, 2},
      {90, 40, -1, 1, 2},    // turned: the width comes from the box's height
      {90, -1, 300, 3, 1},
      {-90, 10, 50, 0.5, 0.5},
  };
  for (const auto& tc : cases) {
    auto s = box(0, 0, 100, 20);
    s->setRotation(tc.rotation);
    if (tc.setW >= 0) s->setWidth(tc.setW);
    if (tc.setH >= 0) s->setHeight(tc.setH);
    EXPECT_NEAR(s->scaleX(), tc.scaleX, 1e-9) << tc.rotation;
    EXPECT_NEAR(s->scaleY(), tc.scaleY, 1e-9) << tc.rotation;
    if (tc.setW >= 0) {
      EXPECT_NEAR(s->width(), tc.setW, 1e-9);
    }
    if (tc.setH >= 0) {
      EXPECT_NEAR(s->height(), tc.setH, 1e-9);
    }
  }
  // At 45 degrees both axes show in the width; the setter still reaches the value.
  auto s = box(0, 0, 100, 20);
  s->setRotation(45);
  // The width starts at (100 + 20) * cos 45, about 84.9.
  s->setWidth(50);
  EXPECT_NEAR(s->width(), 50, 1e-9);
  EXPECT_NEAR(s->rotation(), 45, 1e-9);
  // The side of 20 alone spans about 14.1 at this angle, so 5 is out of reach while its scale
  // stays at 1.
  s->setWidth(5);  // narrower than the kept axis allows: both scales shrink
  EXPECT_NEAR(s->width(), 5, 1e-9);
  // An empty object has no width to scale.
  auto empty = rt::make<rt::Sprite>();
  // Scaling from a width of 0 would mean dividing by it; the call must leave the scale alone.
  empty->setWidth(10);
  EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(Tree, TransformsSurviveDecompositionAndPointsConvert) {
  const std::vector<rt::Matrix> matrices = {
      {1, 0, 0, 1, 5, 6},
      {-1, 0, 0, 1, 0, 0},  // mirrored
      {0.5, 0.5, -0.25, 1.5, 3, -2},  // skewed
      {0, -2, 3, 0, 10, 10},
  };
  for (const auto& m : matrices) {
    auto s = rt::make<rt::Sprite>();
    s->setTransform(m);
    // The matrix is compared and not the scales and angles, because a mirror splits in more than
    // one way: a negative x scale, or half a turn with a negative y scale.
    const rt::Matrix back = s->transform();
    EXPECT_NEAR(back.a, m.a, 1e-9);
    EXPECT_NEAR(back.b, m.b, 1e-9);
    EXPECT_NEAR(back.c, m.c, 1e-9);
    EXPECT_NEAR(back.d, m.d, 1e-9);
    EXPECT_NEAR(back.tx, m.tx, 1e-9);
  }
  auto parent = box(100, 50, 10, 10), child = box(10, 0, 10, 10);
  stage->addChild(parent);
  parent->addChild(child);
  parent->setScaleX(2);
  // x is 100 + (10 + 1) * 2 = 122 and y is 50 + 1 = 51; the parent's scale applies to the child's
  // offset too.
  const rt::Point g = child->localToGlobal({1, 1});
  EXPECT_EQ(g, (rt::Point{122, 51}));
  const rt::Point l = child->globalToLocal(g);
  EXPECT_NEAR(l.x, 1, 1e-9);
  EXPECT_NEAR(l.y, 1, 1e-9);
  // The left edge is 100 + 10 * 2 = 120, and the width of 10 doubles to 20.
  EXPECT_EQ(child->getBounds(stage.get()), (rt::Rect{120, 50, 20, 10}));
  EXPECT_EQ(child->getBounds(parent.get()), (rt::Rect{10, 0, 10, 10}));
  // The parent's bounds take in the child: 0 to 20 in its own space, which is -10 to 10 seen from
  // the child at x 10.
  EXPECT_EQ(parent->getBounds(child.get()), (rt::Rect{-10, 0, 20, 10}));
  EXPECT_TRUE(parent->hitTestObject(*child));
  EXPECT_TRUE(child->hitTestPoint(125, 55));
  EXPECT_FALSE(child->hitTestPoint(119, 55));
  // root() stops at the topmost object below the stage.
  EXPECT_EQ(child->root(), parent.get());
}

TEST_F(Tree, InvalidationMarksOldAndNewAreasAndRequestsARender) {
  auto s = box(10, 10, 20, 20);
  stage->addChild(s);
  // Taking the list also empties it, so the marks made by addChild do not mix with those of the
  // move.
  stage->takeDirty();  // the first pass draws everything
  loop.tick();
  EXPECT_FALSE(loop.renderRequested());
  // The old area comes from this record and not from the old x, so without it the move would mark
  // one area.
  s->lastDrawnBounds = {10, 10, 20, 20};  // as the renderer would record it
  s->setX(100);
  EXPECT_TRUE(loop.renderRequested());
  const auto dirty = stage->takeDirty();
  ASSERT_EQ(dirty.size(), 2u);
  EXPECT_EQ(dirty[0], (rt::Rect{10, 10, 20, 20}));
  // The new area may be larger than the box, so only its cover of 100 to 120 is checked.
  EXPECT_TRUE(dirty[1].x <= 100 && dirty[1].right() >= 120);
  // Off the stage nothing is recorded.
  auto off = box(0, 0, 5, 5);
  off->setX(3);
  EXPECT_TRUE(stage->takeDirty().empty());
  // Graphics changes invalidate their owner.
  s->lastDrawnBounds = {};
  s->graphics().drawRect(0, 0, 40, 40);
  EXPECT_EQ(stage->takeDirty().size(), 1u);
  // Taking a small child out of a screen-sized container marks the child's area, not the screen's.
  auto screen = box(0, 0, 1280, 800);
  stage->addChild(screen);
  auto dot = box(5, 5, 2, 2);
  screen->addChild(dot);
  stage->takeDirty();
  screen->lastDrawnBounds = {0, 0, 1280, 800};
  dot->lastDrawnBounds = {5, 5, 2, 2};
  // screen has a drawn area of 1280 x 800 on record, yet the removal must add only the dot's 2 x
  // 2.
  screen->removeChild(dot);
  EXPECT_EQ(stage->takeDirty(), (std::vector<rt::Rect>{{5, 5, 2, 2}}));
}

// NaN and infinity are dropped and the old value stays, alpha is held to 1, and 270 degrees is a
// valid angle that reads back as 270 - 360 = -90.
TEST_F(Tree, PropertiesIgnoreValuesThatMakeNoSense) {
  auto s = box(0, 0, 10, 10);
  s->setX(NAN);
  s->setScaleY(INFINITY);
  s->setAlpha(7);
  s->setRotation(270);
  EXPECT_EQ(s->x(), 0);
  EXPECT_EQ(s->scaleY(), 1);
  EXPECT_EQ(s->alpha(), 1);
  EXPECT_NEAR(s->rotation(), -90, 1e-9);
}

}  // namespace
