// The generated courses 46 to 101 through the course controller with the real course table,
// against the embedded learning service, and every bundle they load under both module roots.
#include "engine_fixture.hpp"

#include "com/module/durudo/others_ui/Certificate_ui.hpp"

#include "com/module/durudo/newCourses/AnimationUI.hpp"
#include "com/module/durudo/newCourses/ArithmeticPractice.hpp"
#include "com/module/durudo/newCourses/TeachingUI.hpp"
#include "com/module/durudo/taskModule/CourseOver_ui.hpp"
#include "com/module/durudo/taskModule/ScoreOverUI.hpp"
#include "com/module/durudo/taskModule/SimpleOverUI.hpp"

namespace enginetest {
namespace {

class GeneratedCourseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CourseFactory::setSource({});  // the application's own table
    uid_ = login();
  }

  // The option clip k itself: bank pictures inside the containers carry the same names.
  static std::shared_ptr<rt::DisplayObject> option(const std::shared_ptr<ArithmeticPractice>& p, unsigned k) {
    return p->uiClip()->getChild<rt::DisplayObject>("mc" + std::to_string(k));
  }
  void playThrough() {
    ASSERT_TRUE(framesUntil([&] { return screen() != nullptr; }, 1200)) << "stage never completed";
  }
  // Answers the five rounds, all right but `wrongRound` (1 to 5, 0 for none).
  void practise(unsigned code, unsigned wrongRound = 0) {
    auto p = waitStage<ArithmeticPractice>(code);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->totalRounds(), 5u);
    for (unsigned r = 1; r <= 5; ++r) {
      auto progress = find<rt::TextField>(p->uiClip(), "pr_txt");
      ASSERT_TRUE(progress);
      EXPECT_EQ(progress->text(), std::to_string(r) + "/5");
      const unsigned right = p->rightOption();
      ASSERT_GE(right, 1u) << "round " << r << " shows no right option";
      const unsigned k = r == wrongRound ? right % 4 + 1 : right;
      click(option(p, k));
      ASSERT_TRUE(p->outcomePlaying()) << "round " << r << ": the click was not judged";
      ASSERT_TRUE(framesUntil([&] { return !p->outcomePlaying(); }, 200));
    }
  }

  long long uid_ = 0;
};

// One course of each generator family, the remainder and decimal kinds, and the picture banks.
class SampleCourses : public GeneratedCourseTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SampleCourses, PlayFromTheOpeningToTheClosingAnimationAndRecordTheCourse) {
  const unsigned n = GetParam();
  store().setLearning(uid_, {n, 1, std::nullopt});
  GlobalData::i = n;
  GlobalData::j = 1;
  rt::make<CourseController>();
  ASSERT_TRUE(waitStage<AnimationUI>(1));
  playThrough();
  press(waitScreen<AnimationAOver_ui>(), "next_btn");
  ASSERT_TRUE(waitStage<TeachingUI>(2));
  playThrough();
  press(waitScreen<TeachingOver1_ui>(), "next_btn");
  // Practice A once with a wrong answer: it fails at 80 and stays.
  practise(3, 2);
  press(waitScreen<PracticeFailed_ui>(), "playAgain_btn");
  EXPECT_EQ(GlobalData::j, 3u);
  for (unsigned code = 3; code <= 5; ++code) {
    practise(code);
    press(waitScreen<PracticePass_ui>(), "next_btn");
  }
  press(waitScreen<CourseOver_ui>(), "next_btn");
  ASSERT_TRUE(waitStage<AnimationUI>(6));
  auto run = CourseController::running();
  ASSERT_TRUE(framesUntil([&] { return screen() != nullptr || run->hasEnded(); }, 1200));
  if (n == 101) {
    // The last course closes with the certificate, not the return screen; closing it ends the run.
    auto certificate = waitScreen<Certificate_ui>();
    ASSERT_TRUE(certificate);
    press(certificate, "close_btn");
    EXPECT_TRUE(run->hasEnded());
    EXPECT_EQ(GlobalData::i, 102u);
  } else {
    EXPECT_TRUE(std::dynamic_pointer_cast<AnimationBOver_ui>(screen()));
  }

  const auto state = store().learning(uid_);
  EXPECT_EQ(state.course, n);
  EXPECT_EQ(state.stage, n == 101 ? 9u : 8u);
  for (unsigned k = 1; k <= 3; ++k) {
    EXPECT_TRUE(store().time(svc::TimeKind::Practice, uid_, CourseController::practiceId(n, k))) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, SampleCourses, ::testing::Values(46u, 48u, 58u, 65u, 78u, 91u, 94u, 98u, 99u, 100u, 101u));

TEST_F(GeneratedCourseTest, BankCoursesAskTheSameFivePicturesInEveryPracticeInANewOrder) {
  GlobalData::i = 99;
  std::vector<std::vector<std::string>> questions;
  for (int k = 1; k <= 3; ++k) {
    std::shared_ptr<ArithmeticPractice> p;
    if (k == 1) p = rt::make<ArithmeticPractice1UI>(99);
    else if (k == 2) p = rt::make<ArithmeticPractice2UI>(99);
    else p = rt::make<ArithmeticPractice3UI>(99);
    ASSERT_TRUE(until([&] { return p->isBuilt() && p->currentRound() == 1; }));
    std::vector<std::string> seen;
    for (unsigned r = 1; r <= 5; ++r) {
      auto question = find<rt::DisplayObjectContainer>(p->uiClip(), "con0");
      ASSERT_TRUE(question && question->numChildren() == 1);
      // The question picture is the bank round's own mc1; the right one sits in a container.
      EXPECT_EQ(question->getChildAt(0)->name(), "mc1");
      ASSERT_GE(p->rightOption(), 1u);
      // The bank's right answer is its mc2, wherever the shuffle put it.
      auto holder = find<rt::DisplayObjectContainer>(p->uiClip(), "con" + std::to_string(p->rightOption()));
      ASSERT_TRUE(holder && holder->numChildren() == 1);
      EXPECT_EQ(holder->getChildAt(0)->name(), "mc2");
      seen.push_back(std::to_string(r) + ":" + std::to_string(p->rightOption()));
      click(option(p, p->rightOption()));
      ASSERT_TRUE(p->outcomePlaying());
      ASSERT_TRUE(framesUntil([&] { return !p->outcomePlaying(); }, 200));
    }
    questions.push_back(seen);
    p->asModule()->dispatch("0x0002");
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int t = 0; t < 3; ++t) loop_.tick();
  }
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_TRUE(questions[0] != questions[1] || questions[1] != questions[2]) << "the options never moved";
}

TEST_F(GeneratedCourseTest, OnlyTheOptionClipsAreJudgedAndPracticeCHidesTheChosenOption) {
  auto p = rt::make<ArithmeticPractice3UI>(60);
  ASSERT_TRUE(until([&] { return p->isBuilt() && p->currentRound() == 1; }));
  const unsigned right = p->rightOption();
  ASSERT_GE(right, 1u);
  auto text = find<rt::TextField>(p->uiClip(), "da" + std::to_string(right) + "_txt");
  click(text);
  click(find(p->uiClip(), "con" + std::to_string(right)));
  EXPECT_FALSE(p->outcomePlaying());
  click(option(p, right));
  EXPECT_TRUE(p->outcomePlaying());
  EXPECT_EQ(p->score(), 20u);
  EXPECT_FALSE(text->visible());
  ASSERT_TRUE(framesUntil([&] { return p->currentRound() == 2; }, 200));
  EXPECT_TRUE(text->visible());
}

// The option clips' frame hooks: A loops its idle frames, B and C come to rest on frame 1 after
// their answer animations; the end of the play takes every hook away.
TEST_F(GeneratedCourseTest, OptionClipsIdleAndComeToRestAsEachPracticeHooksThem) {
  struct Case {
    unsigned kind;
    int framesAfterAnswer;  // enough to pass the answer animation's end hook
  };
  for (const Case& c : {Case{1, 0}, Case{2, 110}, Case{3, 140}}) {
    SCOPED_TRACE("practice " + std::to_string(c.kind));
    std::shared_ptr<ArithmeticPractice> p;
    if (c.kind == 1) p = rt::make<ArithmeticPractice1UI>(57);
    else if (c.kind == 2) p = rt::make<ArithmeticPractice2UI>(57);
    else p = rt::make<ArithmeticPractice3UI>(57);
    ASSERT_TRUE(until([&] { return p->isBuilt() && p->currentRound() == 1; }));
    auto mc = std::dynamic_pointer_cast<rt::MovieClip>(option(p, 1));
    ASSERT_TRUE(mc);
    loop_.advanceFrames(45);
    if (c.kind == 1) {
      // Past frame 40 and back into the idle loop, still playing.
      EXPECT_LT(mc->currentFrame(), 40);
      EXPECT_TRUE(mc->isPlaying());
    } else {
      EXPECT_EQ(mc->currentFrame(), 1);
      EXPECT_FALSE(mc->isPlaying());
    }
    if (c.kind != 1) {
      // A wrong answer on option 1 plays its "wrong" animation to the end hook and back to rest.
      const unsigned wrongK = p->rightOption() == 1 ? 2 : 1;
      auto wrongMc = std::dynamic_pointer_cast<rt::MovieClip>(option(p, wrongK));
      click(wrongMc);
      ASSERT_TRUE(p->outcomePlaying());
      EXPECT_GE(wrongMc->currentFrame(), wrongMc->frameOfLabel("wrong"));
      loop_.advanceFrames(c.framesAfterAnswer);
      EXPECT_EQ(wrongMc->currentFrame(), 1);
      EXPECT_FALSE(wrongMc->isPlaying());
    }
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int t = 0; t < 3; ++t) loop_.tick();
  }
}

// Every address the generated courses load, under both module roots, present and readable.
TEST_F(GeneratedCourseTest, EveryBundleOfEveryGeneratedCourseLoadsUnderBothRoots) {
  std::vector<std::string> addresses;
  for (const std::string& root : {GlobalData::localModule, GlobalData::webModule}) {
    Mark::PNAME_MODULE = root;
    GlobalData::tempModule = root;
    addresses.push_back(TeachingUI::teachingAddress());
    for (unsigned k = 1; k <= 3; ++k) addresses.push_back(ArithmeticPractice::artAddress(k));
    for (unsigned n = 46; n <= 101; ++n) {
      addresses.push_back(AnimationUI::address(n, AnimationUI::A));
      addresses.push_back(AnimationUI::address(n, AnimationUI::B));
    }
  }
  GlobalData::tempModule = GlobalData::webModule;
  for (unsigned n = 46; n <= 101; ++n) {
    addresses.push_back(TeachingUI::paragraphAddress(n));
    if (ArithmeticPractice::usesBank(n)) addresses.push_back(ArithmeticPractice::bankAddress(n));
  }
  addresses.push_back(AbstractTeaching::blackboardAddress());
  ResourceLoader loader;
  bool done = false;
  loader.callBack([&] { done = true; });
  for (std::size_t k = 0; k < addresses.size(); ++k) loader.add(addresses[k], item("a" + std::to_string(k)));
  loader.start(false);
  ASSERT_TRUE(pumpUntil([&] { return done || loader.batchFailed(); }, 60000));
  ASSERT_FALSE(loader.batchFailed());
  // The instance names and labels the stages look up.
  auto names = [](const std::string& address) -> std::vector<std::string> {
    if (address.find("/animation") != std::string::npos) return {"animation_mc", "stop_mc", "next_btn"};
    if (address.ends_with("/teaching.art")) return {"stop_mc", "next_btn"};
    if (address.find("/st/") != std::string::npos) return {"tm1", "tm2", "tm3", "tm4", "tm5"};
    if (address.find("/newCourses/ap") != std::string::npos) {
      std::vector<std::string> n{"tm_txt", "pr_txt", "effect", "exit_btn", "con0"};
      for (int k = 1; k <= 4; ++k) {
        for (const char* part : {"mc", "con"}) n.push_back(part + std::to_string(k));
        n.push_back("da" + std::to_string(k) + "_txt");
      }
      if (address.ends_with("ap2.art")) n.push_back("men_mc");
      if (address.ends_with("ap3.art")) n.insert(n.end(), {"mm_mc", "w_mc"});
      return n;
    }
    return {};
  };
  for (std::size_t k = 0; k < addresses.size(); ++k) {
    const std::string& address = addresses[k];
    auto clip = loader.getMovieClip("a" + std::to_string(k));
    ASSERT_TRUE(clip) << address;
    for (const auto& name : names(address)) EXPECT_TRUE(clip->getChildByName(name)) << address << " lacks " << name;
    if (address.find("/newCourses/ap") != std::string::npos) {
      const bool answersWrong = !address.ends_with("ap1.art");
      auto option = clip->getChild<rt::MovieClip>("mc1");
      ASSERT_TRUE(option);
      EXPECT_GT(option->frameOfLabel("right"), 0) << address;
      EXPECT_EQ(option->frameOfLabel("wrong") > 0, answersWrong) << address;
      // The frame hooks of practice B and C end the answer animations on these frames.
      const int lastHook = address.ends_with("ap2.art") ? 240 : address.ends_with("ap3.art") ? 139 : 40;
      EXPECT_GE(option->totalFrames(), lastHook) << address;
    }
    if (address.find("/st/") != std::string::npos) {
      for (int r = 1; r <= 5; ++r) {
        auto round = clip->getChild<rt::MovieClip>("tm" + std::to_string(r));
        ASSERT_TRUE(round) << address;
        for (int m = 1; m <= 5; ++m) EXPECT_TRUE(round->getChildByName("mc" + std::to_string(m))) << address << " tm" << r;
      }
    }
    if (address.ends_with("/d.art")) {
      EXPECT_GE(clip->totalFrames(), 1) << address;
      EXPECT_TRUE(clip->getChildByName("mc")) << address;
    }
  }
  EXPECT_EQ(addresses.size(), 2 * (4 + 56 * 2) + 56 + 3 + 1u);
}

}  // namespace
}  // namespace enginetest
