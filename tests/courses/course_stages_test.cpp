// Every one of the 45 courses plays, through the stage classes its creator builds on the shipped
// art: the opening animation to its end, the teaching paragraph by paragraph on the blackboard,
// and the closing animation.
#include <functional>

#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/courses/ICreator.hpp"
#include "mod/mod_fixture.hpp"

namespace {

class CourseStagesTest : public modtest::ModTest {
 protected:
  void SetUp() override {
    ModTest::SetUp();
    CourseFactory::setSource({});  // the courses of this build
    Mark::PNAME_MODULE = GlobalData::webModule;
  }

  // Listens for the stage's completion; true once its art is built.
  template <class T>
  bool watch(const std::shared_ptr<T>& s, int& done) {
    s->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [&done](rt::Event&) { ++done; }));
    return built(s);
  }
  bool framesUntil(const std::function<bool()>& cond, int frames) {
    for (int k = 0; k < frames && !cond(); ++k) loop_.advanceFrames(1);
    return cond();
  }
  // An animation plays by itself to its last frame and completes once.
  void playAnimation(const std::shared_ptr<AbstractAnimation>& a, const char* which) {
    SCOPED_TRACE(which);
    ASSERT_TRUE(a);
    int done = 0;
    ASSERT_TRUE(watch(a, done));
    auto clip = find<rt::MovieClip>(a->uiClip(), "animation_mc");
    ASSERT_TRUE(clip);
    const int last = clip->totalFrames();
    int furthest = 0;
    ASSERT_TRUE(framesUntil([&] {
      furthest = std::max(furthest, clip->currentFrame());
      return done > 0;
    }, 4000));
    EXPECT_EQ(furthest, last);
    EXPECT_EQ(done, 1);
    a->exit();
  }
};

TEST_F(CourseStagesTest, EveryCoursePlaysItsAnimationsAndItsTeachingParagraphByParagraph) {
  for (unsigned n = 1; n <= 45; ++n) {
    SCOPED_TRACE("course " + std::to_string(n));
    auto creator = CourseFactory::factory(n);
    ASSERT_TRUE(creator);
    playAnimation(creator->createAnimationA(), "opening animation");

    auto teaching = creator->createTeaching();
    ASSERT_TRUE(teaching);
    int done = 0;
    ASSERT_TRUE(watch(teaching, done));
    ASSERT_TRUE(teaching->content() && teaching->blackboard());
    auto show = find<rt::DisplayObjectContainer>(teaching->blackboard(), "show_mc");
    ASSERT_TRUE(show);
    std::vector<int> order, wanted;
    auto paragraphs = teaching->resourceLoader()->getMovieClip(AbstractTeaching::PARAGRAPH_MC +
                                                               std::to_string(GlobalData::courseIndex));
    ASSERT_TRUE(paragraphs);
    for (int k = 1; k <= paragraphs->totalFrames(); ++k) wanted.push_back(k);
    int last = 0;
    bool onBoard = true;
    ASSERT_TRUE(framesUntil([&] {
      if (teaching->paragraphIndex() != last) {
        order.push_back(last = teaching->paragraphIndex());
        onBoard = onBoard && show->numChildren() == 1;  // the paragraph plays on the board
      }
      return done > 0;
    }, 20000));
    EXPECT_EQ(order, wanted);
    EXPECT_TRUE(onBoard);
    EXPECT_EQ(show->numChildren(), 0);
    teaching->exit();

    playAnimation(creator->createAnimationB(), "closing animation");
  }
}

}  // namespace
