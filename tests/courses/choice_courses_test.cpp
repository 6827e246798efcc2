// The scene-choice and prompt-pair practices of courses 4 to 13 on their shipped art, tapped
// through the stage as a child would: four right rounds pass, one wrong round fails, and each
// practice's own rules (scenes shown once, prompts tied to scenes, the phases of a round in which
// nothing can be answered, the hooks the practices hang on the art themselves).
#include <functional>
#include <map>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/utility/SoundUnit.hpp"
#include "courses/choice_answers.hpp"
#include "mod/mod_fixture.hpp"

namespace {

using namespace choicetest;

class ChoiceCoursesTest : public modtest::ModTest {
 public:
  template <class T>
  std::shared_ptr<T> open() {
    auto p = rt::make<T>();
    p->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "done", [this](rt::Event& e) {
                          if (auto* ue = dynamic_cast<UIEvent*>(&e))
                            results_.push_back(std::any_cast<PracticeResult>(ue->data).score);
                        }));
    EXPECT_TRUE(built(p));
    return p;
  }

 protected:
  void SetUp() override {
    ModTest::SetUp();
    Mark::PNAME_MODULE = GlobalData::webModule;  // the course flow runs the stages from the remote root
  }

  // A tap at the middle of what is drawn, down and up on the stage: what covers the element, or
  // input switched off, takes the tap instead.
  void tap(const Target& target) {
    ASSERT_TRUE(target);
    const rt::Rect b = target->getBounds(stage_.get());
    stage_->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    stage_->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }

  // Frames go by until the screen offers the answer.
  Target waitAnswer(const std::shared_ptr<AbstractPractice>& p, const Oracle& oracle, bool right) {
    Target t;
    for (int f = 0; f < 200 && !(t = oracle(p->uiClip(), right)); ++f) loop_.advanceFrames(1);
    return t;
  }

  // Plays the four rounds, wrong in `wrongRounds`; `eachRound` sees the screen before the tap.
  void play(const std::shared_ptr<AbstractPractice>& p, std::set<unsigned> wrongRounds = {},
            const std::function<void()>& eachRound = nullptr) {
    const auto oracle = oracleOf(p);
    ASSERT_TRUE(oracle);
    const std::size_t before = results_.size();
    for (unsigned round = 1; round <= 4 && results_.size() == before; ++round) {
      ASSERT_EQ(p->currentRound(), round);
      auto target = waitAnswer(p, oracle, !wrongRounds.count(round));
      ASSERT_TRUE(target) << "round " << round << ": no answer offered";
      if (eachRound) eachRound();
      tap(target);
      ASSERT_TRUE(p->outcomePlaying()) << "round " << round << ": the tap was not judged";
      loop_.advanceFrames(45);
    }
  }

  std::string tip(const std::shared_ptr<AbstractPractice>& p) {
    auto t = named<rt::TextField>(p->uiClip(), "tip_txt");
    return t ? t->text() : std::string();
  }

  std::vector<unsigned> results_;
};

using Maker = std::function<std::shared_ptr<AbstractPractice>(ChoiceCoursesTest&)>;
template <class T>
Maker maker() {
  return [](ChoiceCoursesTest& t) -> std::shared_ptr<AbstractPractice> { return t.template open<T>(); };
}

// Every practice: four right rounds give 100; played again with round 3 wrong, 75 and no pass.
TEST_F(ChoiceCoursesTest, FourRightRoundsPassAndOneWrongRoundFails) {
  const std::vector<std::pair<const char*, Maker>> cases = {
      {"4 C", maker<course4::PracticeCUI>()},   {"5 A", maker<course5::PracticeAUI>()},
      {"5 B", maker<course5::PracticeBUI>()},   {"5 C", maker<course5::PracticeCUI>()},
      {"6 A", maker<course6::PracticeAUI>()},   {"6 B", maker<course6::PracticeBUI>()},
      {"6 C", maker<course6::PracticeCUI>()},   {"7 A", maker<course7::PracticeAUI>()},
      {"7 B", maker<course7::PracticeBUI>()},   {"8 B", maker<course8::PracticeBUI>()},
      {"9 B", maker<course9::PracticeBUI>()},   {"11 A", maker<course11::PracticeAUI>()},
      {"11 B", maker<course11::PracticeBUI>()}, {"11 C", maker<course11::PracticeCUI>()},
      {"12 C", maker<course12::PracticeCUI>()}, {"13 A", maker<course13::PracticeAUI>()},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    results_.clear();
    auto p = make(*this);
    ASSERT_TRUE(p->isBuilt());
    play(p);
    ASSERT_EQ(results_, std::vector<unsigned>{100});
    p->again();
    play(p, {3});
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 75}));
    p->exit();
  }
}

// Scenes drawn by list pick show each of the four once; scenes tied to a prompt always come with it.
TEST_F(ChoiceCoursesTest, ScenesShowOnceAndTiedPromptsComeWithTheirScene) {
  struct Case {
    const char* name;
    Maker make;
    const char* sceneClip;
    std::set<int> frames;
    // The prompt each frame must come with (a word of it), when the scene is tied to it.
    std::map<int, std::string> tied;
    // Prompts a play asks: one fixed prompt, two asked twice each, or four once each.
    std::size_t prompts;
  };
  const std::set<int> four{1, 2, 3, 4};
  const std::vector<Case> cases = {
      {"4 C", maker<course4::PracticeCUI>(), "mc", four, {}, 1},
      {"5 A", maker<course5::PracticeAUI>(), "mc", four, {{1, "一只"}, {2, "许多"}, {3, "一只"}, {4, "许多"}}, 2},
      {"5 C", maker<course5::PracticeCUI>(), "mc", {1, 2, 3, 4}, {{1, "许多"}, {2, "一本"}, {3, "许多"}, {4, "一本"}}, 2},
      {"6 A", maker<course6::PracticeAUI>(), "btns", {2, 3, 4, 5}, {}, 1},
      {"6 B", maker<course6::PracticeBUI>(), "mc", four, {}, 1},
      {"7 A", maker<course7::PracticeAUI>(), "effects", four, {}, 1},
      {"8 B", maker<course8::PracticeBUI>(), "mc", four, {}, 1},
      {"9 B", maker<course9::PracticeBUI>(), "mc", four, {}, 2},
      {"11 A", maker<course11::PracticeAUI>(), "mc", four, {}, 2},
      {"13 A", maker<course13::PracticeAUI>(), "mc", four, {{1, "房子左边"}, {2, "房子右边"}, {3, "大树左边"}, {4, "大树右边"}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.make(*this);
    std::multiset<int> shown;
    std::map<std::string, int> prompts;
    play(p, {}, [&] {
      const int f = frameOf(p->uiClip(), c.sceneClip);
      shown.insert(f);
      ++prompts[tip(p)];
      if (c.tied.count(f)) {
        EXPECT_NE(tip(p).find(c.tied.at(f)), std::string::npos) << "frame " << f << ": " << tip(p);
      }
    });
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), c.frames);
    EXPECT_EQ(shown.size(), 4u);
    ASSERT_EQ(prompts.size(), c.prompts);
    for (const auto& [text, times] : prompts) EXPECT_EQ(times, static_cast<int>(4 / c.prompts)) << text;
    p->exit();
  }
}

}  // namespace
