// The number-finding and scene-series practices on their shipped art, tapped through the stage:
// what each loads and in which order, the prompt on screen for each scene (the one its voice
// table speaks), all right rounds for a pass, one wrong round for a fail, each scene and each
// number asked as its template draws them, and taps beside the answers ignored.
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/courses/course14/Course.hpp"
#include "com/module/durudo/courses/course15/Course.hpp"
#include "com/module/durudo/courses/course16/Course.hpp"
#include "com/module/durudo/courses/course22/Course.hpp"
#include "com/module/durudo/courses/course24/Course.hpp"
#include "com/module/durudo/courses/course25/Course.hpp"
#include "com/module/durudo/courses/course26/Course.hpp"
#include "com/module/durudo/courses/course29/Course.hpp"
#include "com/module/durudo/courses/course33/Course.hpp"
#include "com/module/durudo/courses/course34/Course.hpp"
#include "com/module/durudo/courses/course41/Course.hpp"
#include "com/module/durudo/courses/course42/Course.hpp"
#include "courses/findpt_answers.hpp"
#include "courses/practice_fixture.hpp"

namespace {

using findpttest::Target;

class FindptCoursesTest : public coursetest::PracticeTest {};

// How a practice asks: a number (in one scene, or bound to its scene), one prompt for the whole
// play, or a prompt per scene.
enum class Asks { Number, SceneNumber, OnePrompt, ScenePrompt };

struct Case {
  unsigned course;
  char slot;
  Asks asks;
  unsigned rounds;
  std::vector<int> words;  // the number words loaded, in order
  std::function<std::shared_ptr<AbstractPractice>(FindptCoursesTest&)> make;
};
template <class T>
Case of(unsigned course, char slot, Asks asks, unsigned rounds, std::vector<int> words = {}) {
  return {course, slot, asks, rounds, std::move(words), [](FindptCoursesTest& t) { return t.template open<T>(); }};
}

const std::vector<int> kOneToFive{1, 2, 3, 4, 5};
const std::vector<int> kOneToTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<int> kOneToTenAndTwenty{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};

const std::vector<Case>& cases() {
  using A = Asks;
  static const std::vector<Case> all = {
      of<course14::PracticeAUI>(14, 'A', A::Number, 5, kOneToFive),
      of<course14::PracticeCUI>(14, 'C', A::Number, 5, kOneToFive),
      of<course15::PracticeBUI>(15, 'B', A::Number, 5, {6, 7, 8, 9, 10}),
      of<course29::PracticeAUI>(29, 'A', A::Number, 5, kOneToTenAndTwenty),
      of<course29::PracticeBUI>(29, 'B', A::SceneNumber, 4, kOneToTenAndTwenty),
      of<course29::PracticeCUI>(29, 'C', A::SceneNumber, 4, kOneToTen),
      of<course16::PracticeBUI>(16, 'B', A::OnePrompt, 5),
      of<course16::PracticeCUI>(16, 'C', A::OnePrompt, 5),
      of<course22::PracticeAUI>(22, 'A', A::OnePrompt, 4),
      of<course24::PracticeAUI>(24, 'A', A::OnePrompt, 4),
      of<course26::PracticeAUI>(26, 'A', A::ScenePrompt, 5),
      of<course26::PracticeBUI>(26, 'B', A::ScenePrompt, 5),
      of<course26::PracticeCUI>(26, 'C', A::ScenePrompt, 5),
      of<course25::PracticeAUI>(25, 'A', A::ScenePrompt, 4),
      of<course33::PracticeBUI>(33, 'B', A::ScenePrompt, 4),
      of<course34::PracticeBUI>(34, 'B', A::ScenePrompt, 4),
      of<course41::PracticeAUI>(41, 'A', A::ScenePrompt, 4),
      of<course41::PracticeBUI>(41, 'B', A::ScenePrompt, 4),
      of<course41::PracticeCUI>(41, 'C', A::ScenePrompt, 4),
      of<course42::PracticeAUI>(42, 'A', A::ScenePrompt, 4),
      of<course42::PracticeBUI>(42, 'B', A::ScenePrompt, 4),
      of<course42::PracticeCUI>(42, 'C', A::ScenePrompt, 4),
  };
  return all;
}

std::string name(const Case& c) { return std::to_string(c.course) + " " + c.slot; }
std::string stem(const Case& c) { return "tip" + std::to_string(c.slot - 'A' + 1); }

// What the voice table speaks, by file below the course's sound folder ("course26/tip1_3.mp3").
const std::map<std::string, std::string>& spoken() {
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/art/voices/findpt_prompts.tsv");
    const std::string prefix = "site/android/sxlib/mp3/courses/";
    for (std::string line; std::getline(in, line);) {
      const auto tab = line.find('\t');
      if (tab != std::string::npos && line.rfind(prefix, 0) == 0) t[line.substr(prefix.size(), tab - prefix.size())] = line.substr(tab + 1);
    }
    return t;
  }();
  return table;
}
std::string spokenText(const Case& c, const std::string& suffix) {
  const auto it = spoken().find("course" + std::to_string(c.course) + "/" + stem(c) + suffix + ".mp3");
  return it == spoken().end() ? "" : it->second;
}

// Each practice loads its screen, its prompt sounds, its number words, then the feedback sounds;
// every number it can ask is spoken with words it loaded.
TEST_F(FindptCoursesTest, EachLoadsItsScreenPromptsAndNumberWordsInOrder) {
  ASSERT_EQ(cases().size(), 22u);
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    auto p = c.make(*this);
    auto& queue = p->resourceLoader()->queue();
    std::vector<std::string> want{Mark::UI_ID};
    const std::string dir = Mark::PNAME_LIB + "/mp3/courses/course" + std::to_string(c.course) + "/";
    std::vector<std::string> prompts;
    switch (c.asks) {
      case Asks::Number:
      case Asks::SceneNumber:
        want.insert(want.end(), {"$tip1Sound", "$tip2Sound"});
        prompts = {stem(c) + "_1.mp3", stem(c) + "_2.mp3"};
        break;
      case Asks::OnePrompt:
        want.emplace_back("$tipSound");
        prompts = {stem(c) + ".mp3"};
        break;
      case Asks::ScenePrompt:
        for (unsigned f = 1; f <= c.rounds; ++f) {
          want.push_back(c.rounds == 5 ? "$tipSound" + std::to_string(f) : std::to_string(f) + "Sound");
          prompts.push_back(stem(c) + "_" + std::to_string(f) + ".mp3");
        }
        break;
    }
    for (int n : c.words) want.push_back(std::to_string(n) + "Sound");
    want.emplace_back("$rightSound0");
    const auto keys = queue.keys();
    ASSERT_GE(keys.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
    EXPECT_EQ(keys.size(), want.size() + 7);  // the eight feedback sounds
    EXPECT_TRUE(queue.isQueued(GlobalData::webModule + "/courses/course" + std::to_string(c.course) + "/practice" + c.slot + ".art"));
    for (const auto& file : prompts) EXPECT_TRUE(queue.isQueued(dir + file)) << file;
    for (int n : c.words) EXPECT_TRUE(queue.isQueued(Mark::PNAME_LIB + "/mp3/" + std::to_string(n) + ".mp3")) << n;

    std::vector<int> askable;
    if (auto number = std::dynamic_pointer_cast<courses::FindNumberPractice>(p)) askable = number->numbers();
    if (auto scene = std::dynamic_pointer_cast<courses::SceneNumberPractice>(p))
      for (const auto& list : scene->nums()) askable.insert(askable.end(), list.begin(), list.end());
    for (int n : askable) {
      for (const auto& word : PracticeTemplate::numberWordIds(n)) EXPECT_TRUE(queue.has(word)) << n;
    }
    p->exit();
  }
}

// The prompt on screen: the text its recording speaks, for the scene shown (a scene prompt), or
// the two recorded halves around the number asked (a number prompt).
void expectPromptOnScreen(const Case& c, const std::shared_ptr<AbstractPractice>& p) {
  auto tip = countingtest::named<rt::TextField>(p->uiClip(), "tip_txt");
  ASSERT_TRUE(tip);
  const std::string& text = tip->text();
  switch (c.asks) {
    case Asks::ScenePrompt: {
      const int frame = countingtest::frameOf(p->uiClip(), "mc");
      EXPECT_EQ(text, spokenText(c, "_" + std::to_string(frame)));
      EXPECT_EQ(text.rfind("小朋友", 0), 0u);
      break;
    }
    case Asks::OnePrompt:
      EXPECT_EQ(text, spokenText(c, ""));
      break;
    default: {
      const int n = findpttest::askedNumber(p->uiClip());
      const std::string before = spokenText(c, "_1"), after = spokenText(c, "_2");
      ASSERT_FALSE(before.empty());
      // 29A sets the number in quotation marks, which are not spoken.
      EXPECT_NE(text.find(before), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(n)), std::string::npos) << text;
      EXPECT_EQ(text.substr(text.size() - after.size()), after) << text;
    }
  }
}

// All right rounds give 100; played again with round 2 wrong, 100 less one round's share. Every
// scene shows once a play; a number practice of one scene asks five numbers, none twice (so
// courses 14 and 15 ask all of theirs), each with its button on screen. A tap on the prompt banner is not judged, and a round takes
// one answer.
TEST_F(FindptCoursesTest, RightRoundsPassAWrongRoundFailsAndEachSceneShowsOnce) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(name(c));
    results_.clear();
    auto p = c.make(*this);
    const auto oracle = findpttest::oracleOf(p);
    ASSERT_TRUE(oracle);
    EXPECT_EQ(p->totalRounds(), c.rounds);
    for (const std::set<unsigned>& wrongRounds : {std::set<unsigned>{}, std::set<unsigned>{2}}) {
      std::set<int> shown;
      std::set<int> asked;
      for (unsigned round = 1; round <= c.rounds; ++round) {
        ASSERT_EQ(p->currentRound(), round);
        expectPromptOnScreen(c, p);
        if (c.asks != Asks::Number) shown.insert(countingtest::frameOf(p->uiClip(), "mc"));
        else asked.insert(findpttest::askedNumber(p->uiClip()));
        tapAt(640, 60);  // the prompt banner
        ASSERT_FALSE(p->outcomePlaying()) << "round " << round << ": a tap beside the answers was judged";
        auto target = oracle(p->uiClip(), !wrongRounds.count(round));
        ASSERT_TRUE(target) << "round " << round;
        tap(target);
        ASSERT_TRUE(p->outcomePlaying()) << "round " << round << ": the tap was not judged";
        tap(target);  // a second answer in the same round counts for nothing
        loop_.advanceFrames(45);
      }
      if (c.asks == Asks::Number) EXPECT_EQ(asked.size(), 5u);
      else EXPECT_EQ(shown.size(), c.rounds);
      if (wrongRounds.empty()) p->again();
    }
    EXPECT_EQ(results_, (std::vector<unsigned>{100, 100 - 100 / c.rounds}));
    p->exit();
  }
}

// In course 26 every button of the scene but the answer is wrong; the exit button leaves the
// practice without being judged or giving a result.
TEST_F(FindptCoursesTest, CourseTwentySixsExitButtonLeavesUnjudged) {
  auto p = open<course26::PracticeAUI>();
  bool closed = false;
  p->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "closed", [&](rt::Event&) { closed = true; }));
  tap(countingtest::named(p->uiClip(), "exit_btn"));
  EXPECT_TRUE(closed);
  EXPECT_FALSE(p->outcomePlaying());
  EXPECT_TRUE(results_.empty());
}

}  // namespace
