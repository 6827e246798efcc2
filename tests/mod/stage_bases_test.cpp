// The animation and teaching stage bases on the package's intro and sample course art.
#include "mod_fixture.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/TitlesAnimationUI.hpp"

namespace {

class SampleTeaching : public AbstractTeaching {
 protected:
  void AbstractAdd() override {
    AbstractTeaching::AbstractAdd();
    _loader->add(Mark::PNAME_MODULE + "/course1/teaching.art", {.id = Mark::UI_ID, .type = "", .preventCache = false, .context = {}},
                 "正在加载学习界面..");
    _loader->add(Mark::PNAME_MODULE + "/course1/paragraph.art",
                 {.id = std::string(PARAGRAPH_MC) + std::to_string(GlobalData::courseIndex), .type = "", .preventCache = false, .context = {}},
                 "正在加载学习段落..");
  }
};

class StageBasesTest : public modtest::ModTest {
 protected:
  template <class T>
  std::shared_ptr<T> open(int& completions) {
    auto s = rt::make<T>();
    s->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [&completions](rt::Event&) { ++completions; }));
    EXPECT_TRUE(built(s));
    return s;
  }
  // Runs frame ticks until the condition holds (at most `frames`).
  bool framesUntil(const std::function<bool()>& cond, int frames) {
    for (int k = 0; k < frames && !cond(); ++k) loop_.advanceFrames(1);
    return cond();
  }
};

TEST_F(StageBasesTest, AnimationPausesResumesAndCompletesOnItsLastFrame) {
  int done = 0;
  auto intro = open<TitlesAnimationUI>(done);
  auto anim = find<rt::MovieClip>(intro->uiClip(), "animation_mc");
  auto stop = find<rt::MovieClip>(intro->uiClip(), "stop_mc");
  loop_.advanceFrames(10);
  const int at = anim->currentFrame();
  EXPECT_GT(at, 1);

  click(stop);
  EXPECT_TRUE(intro->isPaused());
  loop_.advanceFrames(20);
  EXPECT_EQ(anim->currentFrame(), at);
  click(stop);
  EXPECT_EQ(stop->currentFrame(), 1);
  EXPECT_TRUE(framesUntil([&] { return done > 0; }, 200));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(intro->resourceLoader());  // an animation releases its loader
  EXPECT_TRUE(GlobalData::backgroundBitmap && GlobalData::backgroundBitmap->parent() == root_.get());
  loop_.advanceFrames(120);
  EXPECT_EQ(done, 1);
}

TEST_F(StageBasesTest, AnimationSkippedWhilePausedCompletesAtOnce) {
  int done = 0;
  auto intro = open<TitlesAnimationUI>(done);
  click(find(intro->uiClip(), "stop_mc"));
  click(find(intro->uiClip(), "next_btn"));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(intro->uiClip()->parent(), nullptr);
}

TEST_F(StageBasesTest, TheGlobalCloseEndsEitherStageFromAnyStateAndStopsItsClips) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    {
      int done = 0, closed = 0;
      auto intro = open<TitlesAnimationUI>(done);
      intro->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "closed", [&](rt::Event&) { ++closed; }));
      auto anim = find<rt::MovieClip>(intro->uiClip(), "animation_mc");
      loop_.advanceFrames(5);
      if (paused) click(find(intro->uiClip(), "stop_mc"));
      GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
      EXPECT_EQ(closed, 1);
      EXPECT_EQ(intro->uiClip()->parent(), nullptr);
      const int at = anim->currentFrame();
      loop_.advanceFrames(300);
      EXPECT_EQ(anim->currentFrame(), at) << "the animation stopped";
      EXPECT_EQ(done, 0) << "a closed animation never completes";
    }
    {
      int done = 0, closed = 0;
      auto teach = open<SampleTeaching>(done);
      teach->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "closed", [&](rt::Event&) { ++closed; }));
      loop_.advanceFrames(5);
      if (paused) click(find(teach->uiClip(), "stop_mc"));
      GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
      EXPECT_EQ(closed, 1);
      EXPECT_EQ(teach->uiClip()->parent(), nullptr);
      loop_.advanceFrames(1000);
      EXPECT_EQ(done, 0);
    }
  }
}

TEST_F(StageBasesTest, TeachingPlaysParagraphsInOrderOnTheBlackboardAndAgainFromTheFirst) {
  int done = 0;
  auto teach = open<SampleTeaching>(done);
  auto board = teach->blackboard();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->y(), 60);
  EXPECT_EQ(board->parent(), teach->uiClip().get());
  auto show = find<rt::DisplayObjectContainer>(board, "show_mc");

  std::vector<int> order;
  for (int round = 0; round < 2; ++round) {
    order.clear();
    int last = 0;
    ASSERT_TRUE(framesUntil([&] {
      if (teach->paragraphIndex() != last) order.push_back(last = teach->paragraphIndex());
      return done > round;
    }, 1000));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "round " << round;
    EXPECT_EQ(show->numChildren(), 0);
    if (round == 0) {
      EXPECT_TRUE(teach->resourceLoader());  // kept for a replay
      teach->again();
      EXPECT_EQ(teach->paragraphIndex(), 1);
      EXPECT_FALSE(teach->isPaused());
      EXPECT_EQ(show->numChildren(), 1);
      EXPECT_EQ(teach->content()->currentFrame(), 2);
    }
  }
}

TEST_F(StageBasesTest, TeachingPauseHoldsTheParagraphAndSkipEndsTheWholeTeaching) {
  int done = 0;
  auto teach = open<SampleTeaching>(done);
  loop_.advanceFrames(5);
  click(find(teach->uiClip(), "stop_mc"));
  const int at = teach->content()->currentFrame();
  loop_.advanceFrames(100);
  EXPECT_EQ(teach->paragraphIndex(), 1);
  EXPECT_EQ(teach->content()->currentFrame(), at);
  // A second touch plays on from the same frame.
  click(find(teach->uiClip(), "stop_mc"));
  EXPECT_FALSE(teach->isPaused());
  loop_.advanceFrames(3);
  EXPECT_GT(teach->content()->currentFrame(), at);
  click(find(teach->uiClip(), "next_btn"));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(teach->paragraphIndex(), 1);
}

}  // namespace
