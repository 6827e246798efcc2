// Every practice template on a sample practice: right and wrong answers on the clip the template
// names, the prompt bound to each round, and the result {time, score} of a play and a replay.
#include <algorithm>
#include <map>
#include <set>

#include "com/module/durudo/courses/practiceTemplate/AbstractPT1.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT10.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT11.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT13.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT14.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT15.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT17.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT18.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT19.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT2.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT3.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT4.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT5.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT6.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT7.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT9.hpp"
#include "templates/template_fixture.hpp"

namespace {

using tpl::button;
using tpl::clip;
using tpl::place;
using tpl::practiceArt;
using tpl::text;
using Ui = std::shared_ptr<rt::MovieClip>;

// A course of AbstractPT6 sets its numbers and texts, then lets the template go on.
class SamplePT6 : public tpl::Sample<AbstractPT6> {
 public:
  using Sample::Sample;

 protected:
  // The two fields are filled before the base init is called, so the template starts its set-up
  // with the spoken numbers and prompt texts in place. Calling the base first would start it on
  // the fields as they were before.
  void AbstractPracticeInit() override {
    _nums = data_.spokenNums;
    _tipTexts = data_.tipTexts;
    AbstractPT6::AbstractPracticeInit();
  }
};

// The n-th frame content of a scene, n = 1..count.
std::vector<std::string> frames(int count, const std::function<std::string(int)>& content) {
  // The counter starts at 1 so that k equals what currentFrame() reports for the same frame. A
  // count of 0 gives an empty list.
  std::vector<std::string> out;
  for (int k = 1; k <= count; ++k) out.push_back(content(k));
  return out;
}
// Builds the scene clip "mc" whose two buttons are looked up by name, so a test can find the right
// one without knowing its side.
std::string pickScene(int count) {
  // rightBtn and wrongBtn change sides from frame to frame.
  return clip("mc", frames(count, [](int k) {
    // Frame 1 puts rightBtn at x 200 and wrongBtn at 500, frame 2 the reverse. The side of the
    // answer thus follows from the frame.
    return button("rightBtn", k % 2 ? 200 : 500, 300) + button("wrongBtn", k % 2 ? 500 : 200, 300);
  }));
}
// The two names are what byParity() looks up, so renaming a button here leaves that lookup with
// nothing to click.
std::string parityButtons() { return button("btn1", 200, 500) + button("btn2", 500, 500); }

// The order is part of the contract with byParity(): index 0 goes with "$tip1Sound" and btn1,
// index 1 with "$tip2Sound" and btn2.
const std::vector<std::string> kTwo{"找一找大的", "找一找小的"};
// The position of a text in this list ties it to its sound and its answer. AbstractPT10 and
// AbstractPT17 look the index up from the prompt shown, while AbstractPT15 gets it from the scene
// frame.
const std::vector<std::string> kFour{"第一题", "第二题", "第三题", "第四题"};
const std::vector<std::string> kFive{"一", "二", "三", "四", "五"};

// Frames count from 1, so 0 stands for a missing clip. It fails a comparison with a real frame,
// and a lookup such as kFive.at(frame - 1) then throws instead of reading outside the list.
int frameOf(const std::shared_ptr<rt::MovieClip>& mc) { return mc ? mc->currentFrame() : 0; }
int sceneFrame(const Ui& ui) { return frameOf(ui->getChild<rt::MovieClip>("mc")); }
// The reveal clip `mc.mc` of AbstractPT19.
int revealFrame(const Ui& ui) {
  // The outer clip is tested before its child is asked for, so a missing clip at either level ends
  // as frame 0 and fails the expectation rather than crashing.
  auto mc = ui->getChild<rt::MovieClip>("mc");
  return frameOf(mc ? mc->getChild<rt::MovieClip>("mc") : nullptr);
}
// Gives the first match, or -1 for a text that is not in the list. Callers that index an array
// with the result have to test for -1 first.
int indexIn(const std::vector<std::string>& texts, const std::string& t) {
  auto it = std::find(texts.begin(), texts.end(), t);
  return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}
// "12+3=?" -> 15; "9-4=?" -> 5.
int sumOf(const std::string& question) {
  // The question must hold a plus or a minus. std::stoi stops at the first character that is no
  // digit, so for "12+3=?" the operator is at 2 and the rest "3=?" reads as 3.
  const auto op = question.find_first_of("+-");
  const int a = std::stoi(question.substr(0, op));
  const int b = std::stoi(question.substr(op + 1));
  return question[op] == '+' ? a + b : a - b;
}

// A default-made pair holds two null pointers. An answers function returns it when it cannot read
// the round, and play() then stops at its check that both are set.
struct Answers {
  rt::DisplayObjectPtr right, wrong;
};

// The answer clicked, as it stood when it was clicked (the outcome may rebuild it).
struct Click {
  // Kept as a copy because the clicked object may be gone once the outcome has rebuilt the scene.
  // AbstractPT9 compares it with a frame label and AbstractPT19 picks the expected reveal frame by
  // it.
  std::string name;
  // Holds a shared pointer, so the clip outlives its removal from the scene. It is null when the
  // button has no parent or the parent is not a movie clip.
  Ui parent;
};

// One row of the table that play() runs: how to open a practice, how to read a round and where to
// look for the outcome. The template type is hidden behind functions, so one loop can serve them
// all.
struct Case {
  const char* name;
  // Also fixes the points per right answer, 100 / rounds: 25 for four rounds and 20 for five.
  unsigned rounds;
  // Opening is put off until the test reaches the row, so building the table does not open a
  // practice.
  std::function<std::shared_ptr<AbstractPractice>()> open;
  // Reads the round as a child would (and checks what the round binds together), gives the answers.
  std::function<Answers(const Ui&, tpl::SampleView&)> answers;
  // The clip the outcome plays on, read after the click.
  std::function<Ui(const Ui&, const Click&)> effectOf;
  // How often each prompt text comes in one play (0: not checked).
  int eachTipTimes = 0;
};

class TemplateFamilies : public tpl::TemplateTest {
 protected:
  // Turns a sample type and its course data into a function without arguments. The result holds
  // the fixture's this pointer and must not be called after the fixture is gone.
  template <class S>
  std::function<std::shared_ptr<AbstractPractice>()> opener(tpl::CourseData d) {
    // The data is captured by value because the call comes after cases() has returned and its
    // locals have been destroyed.
    return [this, d] { return open<S>(d); };
  }
  // For templates whose outcome plays on the "effect" clip directly under the practice clip. The
  // click makes no difference to the lookup.
  static Ui effectOnArt(const Ui& ui, const Click&) { return ui->getChild<rt::MovieClip>("effect"); }
  // For templates where the button sits inside its own effect clip. The parent was saved before
  // the click, so this is the instance that was clicked, even if the scene has been rebuilt since.
  static Ui parentOf(const Ui&, const Click& clicked) { return clicked.parent; }

  // Two prompts: the tip says which button answers, and the round's prompt sound is that prompt's.
  static Answers byParity(const Ui& ui, tpl::SampleView& s) {
    // An unknown prompt gives -1. The expectation below records that without stopping, and the
    // function goes on with the second prompt's sound and button.
    const int at = indexIn(kTwo, tipOf(ui));
    EXPECT_GE(at, 0) << tipOf(ui);
    // The expected sound is chosen by the prompt text, so a round that shows one prompt and plays
    // the other fails here although its buttons may be judged correctly.
    EXPECT_EQ(s.roundPrompt(), s.loaded(at == 0 ? "$tip1Sound" : "$tip2Sound"));
    auto b1 = find(ui, "btn1"), b2 = find(ui, "btn2");
    return at == 0 ? Answers{b1, b2} : Answers{b2, b1};
  }
  static Answers pick(const Ui& ui, tpl::SampleView&) { return {find(ui, "rightBtn"), find(ui, "wrongBtn")}; }
  // Reads the asked number out of the prompt and returns its button, with a button for another
  // offered number as the wrong answer. The list must not be empty, as its two ends are read.
  static Answers spokenNumber(const Ui& ui, tpl::SampleView& s, const std::vector<int>& offered) {
    const std::string tip = tipOf(ui);  // "找到" n "号"
    // In UTF-8 the leading words take 6 bytes and the closing word 3, so more than 9 bytes means
    // that something stands between them.
    EXPECT_TRUE(tip.rfind("找到", 0) == 0 && tip.size() > 9) << tip;
    // Skips the 6 bytes of the leading words, and std::stoi stops at the closing word. A prompt
    // for 12 therefore reads as 12.
    const int n = std::stoi(tip.substr(6));
    EXPECT_TRUE(s.speaking());
    // The first offered number is the wrong answer unless it is the one asked. With 3, 7, 12, 15,
    // 20, 9 on offer, asking 12 gives btn3 as wrong and asking 3 gives btn9.
    const int other = n == offered.front() ? offered.back() : offered.front();
    return {find(ui, "btn" + std::to_string(n)), find(ui, "btn" + std::to_string(other))};
  }
  // Works out the sum in "tm_txt" and finds the card that shows it. The cards are passed apart
  // from the clip because AbstractPT13 has them directly on it and AbstractPT14 inside an effect
  // clip.
  static Answers sumCards(const Ui& ui, const std::shared_ptr<rt::DisplayObjectContainer>& cards, int numMax) {
    auto tm = find<rt::TextField>(ui, "tm_txt");
    EXPECT_TRUE(tm);
    // EXPECT_TRUE does not leave the function, so this return keeps the missing field from being
    // read. The empty answers then end the play.
    if (!tm) return {};
    const int result = sumOf(tm->text());
    std::set<int> shown;
    Answers a;
    for (const char* name : {"d1", "d2", "d3"}) {
      auto card = cards->getChild<rt::DisplayObjectContainer>(name);
      const int n = std::stoi(card->getChild<rt::TextField>("txt")->text());
      EXPECT_TRUE(n >= 0 && n <= numMax) << n;
      // A set drops repeats, so three cards with different numbers leave three entries. Of the two
      // wrong cards the later one wins: for "9-4=?" and cards 5, 3, 8 the right button is on d1
      // and the wrong one on d3.
      shown.insert(n);
      (n == result ? a.right : a.wrong) = find(card, "b");
    }
    EXPECT_EQ(shown.size(), 3u) << "the three cards must differ";
    return a;
  }

  // Builds the table anew on each call. The course data is given by position: art, sound names, a
  // fixed prompt, the list of prompt texts, the number limit, the numbers by frame and the spoken
  // numbers, so inserting a field in the middle shifts the rest.
  std::vector<Case> cases() {
    const std::string tip = text("tm_txt", 300, 100, 300);
    // The names inside the card matter: sumCards() reads the number from "txt" and takes "b" as
    // the button to click. Both lie in a single frame.
    auto card = [](const std::string& name, int x) { return clip(name, {text("txt", 0, 0, 120) + button("b", 0, 60)}, x, 300); };
    const std::string cards = card("d1", 200) + card("d2", 450) + card("d3", 700);
    // Six numbers for five rounds, so one is left over in a play. The row expects each prompt
    // once, which means that no number may be asked twice.
    const std::vector<int> spoken{3, 7, 12, 15, 20, 9};
    // One list for each scene frame. The third has a single number, so a wrong answer cannot come
    // from the list itself and the scene gets an extra button for it.
    const std::vector<std::vector<int>> byFrame{{2, 4}, {11, 13}, {20}, {6, 16}};
    std::string spokenButtons;
    for (std::size_t k = 0; k < spoken.size(); ++k) spokenButtons += button("btn" + std::to_string(spoken[k]), 100 + 130 * static_cast<int>(k), 400);

    // The last value in a row is how often each prompt comes in a play. Two prompts over four
    // rounds come twice each, and a prompt for each round comes once. Rows without it leave the
    // count at 0, so it goes unchecked.
    return {
        {"AbstractPT1", 4, opener<tpl::Sample<AbstractPT1>>({practiceArt(pickScene(4)), {"$tipSound"}, "点一点对的", {}, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView& s) {
           EXPECT_EQ(tipOf(ui), "点一点对的");
           EXPECT_EQ(s.roundPrompt(), nullptr);  // the fixed prompt is not the round's: it is never cut off
           return pick(ui, s);
         },
         effectOnArt},
        {"AbstractPT2", 4,
         opener<tpl::Sample<AbstractPT2>>({practiceArt(clip("mc", frames(4, [](int) { return place("FxBtn1", "effect1", 200, 500) + place("FxBtn2", "effect2", 500, 500); })),
                                                       tpl::effectSymbol("FxBtn1", button("btn1", 0, 0)) + tpl::effectSymbol("FxBtn2", button("btn2", 0, 0))),
                                           {"$tip1Sound", "$tip2Sound"}, "", kTwo, 0, {}, {}}),
         byParity, parentOf, 2},
        {"AbstractPT3", 4,
         opener<tpl::Sample<AbstractPT3>>({practiceArt(clip("mc1", frames(4, [](int) { return std::string("<rect w=\"90\" h=\"90\" fill=\"#f00\"/>"); }), 100, 200) +
                                                       clip("mc2", frames(4, [](int) { return std::string("<rect w=\"90\" h=\"90\" fill=\"#00f\"/>"); }), 400, 200) +
                                                       parityButtons()),
                                           {"$tip1Sound", "$tip2Sound"}, "", kTwo, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView& s) {
           // Both picture clips have four frames, split into halves 1-2 and 3-4. Frames 1 and 4
           // satisfy the check because they lie in different halves, while 3 and 4 do not.
           const int a = frameOf(ui->getChild<rt::MovieClip>("mc1")), b = frameOf(ui->getChild<rt::MovieClip>("mc2"));
           EXPECT_NE(a <= 2, b <= 2) << "the pictures " << a << " and " << b << " come from one half";
           return byParity(ui, s);
         },
         effectOnArt, 2},
        {"AbstractPT4", 4,
         opener<tpl::Sample<AbstractPT4>>({practiceArt(clip("mc", frames(4, [](int) { return parityButtons() + place("Fx_RightWrong", "effect", 640, 650); })), "", false),
                                           {"$tip1Sound", "$tip2Sound"}, "", kTwo, 0, {}, {}}),
         byParity, [](const Ui& ui, const Click&) { return ui->getChild<rt::MovieClip>("mc")->getChild<rt::MovieClip>("effect"); }, 2},
        {"AbstractPT5", 4,
         opener<tpl::Sample<AbstractPT5>>({practiceArt(clip("mc", frames(4, [](int) { return parityButtons(); }))), {"$tip1Sound", "$tip2Sound"}, "", kTwo, 0, {}, {}}),
         byParity, effectOnArt, 2},
        {"AbstractPT6", 5, opener<SamplePT6>({practiceArt(spokenButtons), {"$tip1Sound", "$tip2Sound"}, "", {"找到", "号"}, 0, {}, spoken, true}),
         [spoken](const Ui& ui, tpl::SampleView& s) { return spokenNumber(ui, s, spoken); }, effectOnArt, 1},
        {"AbstractPT7", 5,
         opener<tpl::Sample<AbstractPT7>>({practiceArt(clip("mc", frames(5, [](int k) {
                                                         // On odd frames the right button is inside effect1,
                                                         // on even frames inside effect2. Since the button
                                                         // lives in the effect symbol, the outcome is read
                                                         // from the parent of the clicked button.
                                                         return place(k % 2 ? "FxRight" : "FxWrong", "effect1", 200, 400) + place(k % 2 ? "FxWrong" : "FxRight", "effect2", 500, 400);
                                                       })),
                                                       tpl::effectSymbol("FxRight", button("rightBtn", 0, 0)) + tpl::effectSymbol("FxWrong", button("wrongBtn", 0, 0)), false),
                                           {"$tipSound"}, "哪个对", {}, 0, {}, {}}),
         pick, parentOf},
        {"AbstractPT9", 4,
         opener<tpl::Sample<AbstractPT9>>({practiceArt(clip("mc", frames(4, [](int) {
                                                         // The "effects" clip starts on an empty stopped
                                                         // frame and has one labelled frame for each button.
                                                         // The labels must match the button names, because
                                                         // the outcome check compares the two.
                                                         return button("rightBtn", 100, 400) + button("wrongBtn1", 300, 400) + button("wrongBtn2", 500, 400) +
                                                                "<clip name=\"effects\" x=\"700\" y=\"300\"><frame><stop/></frame>"
                                                                "<frame label=\"rightBtn\">" + place("Fx_RightWrong", "effect", 0, 0) + "<stop/></frame>"
                                                                "<frame label=\"wrongBtn1\">" + place("Fx_RightWrong", "effect", 0, 0) + "<stop/></frame>"
                                                                "<frame label=\"wrongBtn2\">" + place("Fx_RightWrong", "effect", 0, 0) + "<stop/></frame></clip>";
                                                       })), "", false),
                                           {"$tipSound"}, "三选一", {}, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView&) {
           // Before an answer the clip has to rest on its empty first frame. Any other frame would
           // mean that an effect of an earlier round is still in place.
           EXPECT_EQ(frameOf(find<rt::MovieClip>(ui, "effects")), 1);
           return Answers{find(ui, "rightBtn"), find(ui, "wrongBtn2")};
         },
         [](const Ui& ui, const Click& clicked) {
           // The effect exists only on the labelled frames, so it is looked up after the click has
           // moved the clip there. The label also shows that the clip went to the frame of the
           // clicked button.
           auto effects = find<rt::MovieClip>(ui, "effects");
           EXPECT_EQ(effects->currentFrameLabel(), clicked.name);
           return effects->getChild<rt::MovieClip>("effect");
         }},
        {"AbstractPT10", 4,
         opener<tpl::Sample<AbstractPT10>>({practiceArt(clip("mc", frames(4, [](int) { return button("btn1", 100, 500) + button("btn2", 300, 500) + button("btn3", 500, 500); }))),
                                            {"$tipSound1", "$tipSound2", "$tipSound3"}, "", kFour, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView& s) {
           const int at = indexIn(kFour, tipOf(ui));
           // Four prompts share three buttons: the fourth prompt takes btn1 and its sound again.
           // Both arrays have to follow the order of kFour.
           const char* answer[] = {"btn1", "btn2", "btn3", "btn1"};
           const char* sound[] = {"$tipSound1", "$tipSound2", "$tipSound3", "$tipSound1"};
           EXPECT_GE(at, 0);
           // Leaves before the arrays are indexed with -1. The failed expectation above has
           // already recorded the unknown prompt.
           if (at < 0) return Answers{};
           EXPECT_EQ(s.roundPrompt(), s.loaded(sound[at]));
           // Taking the next button modulo 3 avoids the right one in each case. For the fourth
           // prompt, at is 3, the answer is btn1 and the wrong index is 4 % 3 = 1, which is btn2.
           return Answers{find(ui, answer[at]), find(ui, answer[(at + 1) % 3])};
         },
         effectOnArt, 1},
        {"AbstractPT11", 5,
         opener<tpl::Sample<AbstractPT11>>({practiceArt(clip("mc", frames(5, [](int) { return button("rightBtn", 200, 400) + button("otherBtn", 500, 400); }))),
                                            {"$tipSound1", "$tipSound2", "$tipSound3", "$tipSound4", "$tipSound5"}, "", kFive, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView& s) {
           // Here the scene frame decides the round: frame 3 must show the third text and play
           // "$tipSound3". Prompt and sound are both checked against it, so neither can drift from
           // the picture.
           const int frame = sceneFrame(ui);
           EXPECT_EQ(tipOf(ui), kFive.at(frame - 1));
           EXPECT_EQ(s.roundPrompt(), s.loaded("$tipSound" + std::to_string(frame)));
           return Answers{find(ui, "rightBtn"), find(ui, "otherBtn")};
         },
         effectOnArt, 1},
        {"AbstractPT13", 4, opener<tpl::Sample<AbstractPT13>>({practiceArt(tip + cards), {"$tipSound"}, "", {}, 5, {}, {}}),
         [](const Ui& ui, tpl::SampleView&) {
           EXPECT_EQ(tipOf(ui), "小朋友,看看题目,选择正确的答案！");
           // The practice clip is passed twice because the cards lie directly on it. The limit 5
           // repeats the one in the course data above.
           return sumCards(ui, ui, 5);
         },
         effectOnArt},
        {"AbstractPT14", 4,
         opener<tpl::Sample<AbstractPT14>>({practiceArt(tip + "<clip name=\"effects\">"
                                                              "<frame label=\"d1\">" + place("FxCards", "effect", 0, 0) + "<stop/></frame>"
                                                              "<frame label=\"d2\">" + place("FxCards", "effect", 0, 0) + "<stop/></frame>"
                                                              "<frame label=\"d3\">" + place("FxCards", "effect", 0, 0) + "<stop/></frame>"
                                                              "<frame>" + place("FxCards", "effect", 0, 0) + "<stop/></frame></clip>",
                                                        tpl::effectSymbol("FxCards", cards), false),
                                            {"$tipSound"}, "", {}, 10, {}, {}}),
         [](const Ui& ui, tpl::SampleView&) {
           EXPECT_EQ(tipOf(ui), "小朋友,根据题目,选择正确的答案！");
           auto effects = find<rt::MovieClip>(ui, "effects");
           // The cards sit inside the effect that later plays the outcome, so this lookup has to
           // be made before the buttons can be found.
           auto effect = effects->getChild<rt::MovieClip>("effect");
           Answers a = sumCards(ui, effect, 10);
           // The frame label names the card that must carry the result: on label "d2" the right
           // button's parent has to be d2. The null test comes first, so a missing answer fails
           // without being followed.
           EXPECT_TRUE(a.right && a.right->parent()->name() == effects->currentLabel()) << "the answer is not on the labelled card";
           return a;
         },
         [](const Ui& ui, const Click&) { return find<rt::MovieClip>(ui, "effects")->getChild<rt::MovieClip>("effect"); }},
        {"AbstractPT15", 4,
         opener<tpl::Sample<AbstractPT15>>({practiceArt(pickScene(4)), {"1Sound", "2Sound", "3Sound", "4Sound"}, "", kFour, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView& s) {
           // The frame is the shared key: frame 2 goes with kFour[1] and with "2Sound". Texts
           // count from 0 and sounds from 1.
           const int frame = sceneFrame(ui);
           EXPECT_EQ(tipOf(ui), kFour.at(frame - 1));
           EXPECT_EQ(s.roundPrompt(), s.loaded(std::to_string(frame) + "Sound"));
           return pick(ui, s);
         },
         effectOnArt, 1},
        {"AbstractPT17", 4,
         opener<tpl::Sample<AbstractPT17>>({practiceArt(button("btn0", 100, 400) + button("btn1x", 300, 400) + button("btn2", 500, 400) + button("btn3", 700, 400)),
                                            {"1Sound", "2Sound", "3Sound", "4Sound"}, "", kFour, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView& s) {
           const int at = indexIn(kFour, tipOf(ui));
           EXPECT_GE(at, 0);
           if (at < 0) return Answers{};
           EXPECT_EQ(s.roundPrompt(), s.loaded(std::to_string(at + 1) + "Sound"));
           // The second button carries an extra letter, so its name cannot be made from the index
           // like the others. Indexes 0, 2 and 3 give btn0, btn2 and btn3.
           auto name = [](int k) { return k == 1 ? std::string("btn1x") : "btn" + std::to_string(k); };
           // The next index modulo 4 is a different button each time. The last prompt, at 3,
           // answers with btn3 and takes btn0 as wrong.
           return Answers{find(ui, name(at)), find(ui, name((at + 1) % 4))};
         },
         effectOnArt, 1},
        {"AbstractPT18", 4,
         opener<tpl::Sample<AbstractPT18>>({practiceArt(clip("mc", frames(4, [&byFrame](int k) {
                                                          // The lists can be captured by reference here
                                                          // because frames() calls the lambda at once, while
                                                          // they still exist. The answers function below runs
                                                          // later and so keeps its own copy.
                                                          std::string b;
                                                          for (int n : byFrame[static_cast<std::size_t>(k - 1)]) b += button("btn" + std::to_string(n), 100 + 150 * n % 900, 400);
                                                          // 99 is in none of the lists, so this button is a
                                                          // wrong answer on each frame, also on the third,
                                                          // which offers nothing but 20.
                                                          return b + button("btn99", 900, 500);
                                                        }))),
                                            {"$tip1Sound", "$tip2Sound"}, "", {"找到", "号"}, 0, byFrame, {}, true}),
         [byFrame](const Ui& ui, tpl::SampleView& s) {
           // With one offered number both ends of the list are 99, so the wrong answer is btn99
           // whatever number was asked.
           Answers a = spokenNumber(ui, s, {99});
           const auto& list = byFrame.at(static_cast<std::size_t>(sceneFrame(ui) - 1));
           // Dropping the three letters of "btn" leaves the number, so btn13 gives 13. It has to
           // be in the list of the current frame exactly once.
           EXPECT_TRUE(a.right && std::count(list.begin(), list.end(), std::stoi(a.right->name().substr(3))) == 1)
               << "the number is not one of the scene's";
           return a;
         },
         effectOnArt},
        {"AbstractPT19", 4,
         opener<tpl::Sample<AbstractPT19>>({practiceArt(clip("mc", frames(4, [](int) {
                                                          // The inner clip shares the name of the scene clip
                                                          // around it, which is why revealFrame() goes down
                                                          // two levels. Its first frame is empty and its
                                                          // second shows the hidden shape.
                                                          return button("rightBtn", 200, 400) + button("wrongBtn", 500, 400) +
                                                                 clip("mc", {"", "<rect w=\"50\" h=\"50\" fill=\"#0f0\"/>"}, 800, 400);
                                                        }))),
                                            {"$tipSound"}, "找出藏起来的", {}, 0, {}, {}}),
         [](const Ui& ui, tpl::SampleView& s) {
           EXPECT_EQ(revealFrame(ui), 1);
           return pick(ui, s);
         },
         [](const Ui& ui, const Click& clicked) {
           // A right answer uncovers the shape by moving the clip to frame 2, and a wrong one
           // leaves it covered on frame 1.
           EXPECT_EQ(revealFrame(ui), clicked.name == "rightBtn" ? 2 : 1);
           return ui->getChild<rt::MovieClip>("effect");
         }},
    };
  }

  // One play; the round `wrongRound` (0: none) is answered wrong, the others right.
  void play(const Case& c, AbstractPractice& p, unsigned wrongRound) {
    // The table hands out plain AbstractPractice pointers, so the test view of the same object has
    // to be recovered by a cast. A failed ASSERT leaves only this function, and the caller goes on
    // to its own checks.
    auto* view = dynamic_cast<tpl::SampleView*>(&p);
    ASSERT_TRUE(view);
    const Ui ui = p.uiClip();
    std::map<std::string, int> tips;
    for (unsigned round = 1; round <= c.rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // Also shows that finishRound() of the pass before has led to exactly one new round.
      ASSERT_EQ(p.currentRound(), round);
      // The prompt text is no answer.
      click(find(ui, "tip_txt"));
      EXPECT_FALSE(p.outcomePlaying());
      ++tips[tipOf(ui)];
      // The prompt and both answers are read before the click, since the outcome may change the
      // scene they are read from.
      const Answers a = c.answers(ui, *view);
      ASSERT_TRUE(a.right && a.wrong);
      const bool isRight = round != wrongRound;
      const unsigned before = p.score();
      const auto& target = isRight ? a.right : a.wrong;
      // Name and parent are saved ahead of the click for the same reason. After it, the target may
      // no longer be attached to the clip the outcome plays on.
      const Click clicked{target->name(), target->parent() ? std::dynamic_pointer_cast<rt::MovieClip>(target->parent()->self()) : nullptr};
      click(target);
      ASSERT_TRUE(p.outcomePlaying()) << "the answer was not judged";
      const Ui effect = c.effectOf(ui, clicked);
      ASSERT_TRUE(effect);
      EXPECT_EQ(effect->currentLabel(), isRight ? "right" : "wrong");
      // Whole-number division is exact here, as 100 / 4 is 25 and 100 / 5 is 20, so a play without
      // mistakes adds up to 100. A wrong answer leaves the score as it was.
      EXPECT_EQ(p.score(), before + (isRight ? 100 / c.rounds : 0));
      // rfind() with start 0 can match at the front alone, so this tests a prefix and accepts a
      // sound name with something after it.
      EXPECT_EQ((isRight ? p.lastRightSoundId() : p.lastWrongSoundId()).rfind(isRight ? "$rightSound" : "$wrongSound", 0), 0u);
      finishRound(p);
    }
    // The map holds the prompts that were seen, so the check is that these came evenly. With two
    // visits expected in four rounds, that leaves exactly two different prompts.
    if (c.eachTipTimes) {
      for (const auto& [tip, times] : tips) EXPECT_EQ(times, c.eachTipTimes) << "prompt " << tip;
    }
  }
};

// Plays each template twice on the same object: first with round 1 wrong, then as a replay without
// mistakes. The size checks on the results require the list to start empty for each template.
TEST_F(TemplateFamilies, EachTemplateJudgesItsAnswersAndReportsTimeAndScore) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Taken before the practice is opened, so the span up to the result is an upper limit for the
    // time it reports.
    const int64_t opened = loop.nowMs();
    auto p = c.open();
    ASSERT_TRUE(p && p->isBuilt());
    play(c, *p, 1);
    ASSERT_EQ(results_.size(), 1u) << "no result after the last round";
    const double frameMs = 1000.0 / loop.frameRate();
    // One round is lost: 75 points with four rounds and 80 with five.
    EXPECT_EQ(results_[0].score, 100 - 100 / c.rounds);
    // Every outcome animation runs at least four frames; the clock starts once round 1 is set up.
    EXPECT_GE(results_[0].time, c.rounds * 4 * frameMs);
    EXPECT_LE(results_[0].time, static_cast<double>(loop.nowMs() - opened));

    // The replay has to start again at round 1 with a score of 0. Points kept from the first play
    // would push the second result past 100.
    p->again();
    play(c, *p, 0);
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1].score, 100u);
    p->moduleCleared();  // the owner lets the completed practice go
  }
}

TEST_F(TemplateFamilies, TheSpokenNumberComesBetweenItsTwoPromptsInNumberWords) {
  // Number -> sounds of its spoken prompt: "$tip1Sound", the number's words, "$tip2Sound".
  const std::map<int, std::size_t> spokenLength{{15, 4}, {20, 3}, {7, 3}, {13, 4}, {4, 3}};
  // A std::map is walked in key order, so the numbers come as 4, 7, 13, 15, 20 and match the
  // buttons made beside them.
  std::vector<int> numbers;
  std::string buttons;
  for (const auto& [n, length] : spokenLength) {
    numbers.push_back(n);
    buttons += button("btn" + std::to_string(n), 100 + 150 * static_cast<int>(numbers.size()), 400);
  }
  // Five numbers meet five rounds, so a play that repeats none has to ask each of them. The size
  // of the set at the end confirms it.
  auto p = open<SamplePT6>({practiceArt(buttons), {"$tip1Sound", "$tip2Sound"}, "", {"找到", "号"}, 0, {}, numbers, true});
  std::set<int> asked;
  for (unsigned round = 1; round <= 5; ++round) {
    const std::string tip = tipOf(p->uiClip());
    // The length is taken in bytes from the same words, which keeps it in step with the prompt.
    const int n = std::stoi(tip.substr(std::string("找到").size()));
    EXPECT_EQ(tip, "找到" + std::to_string(n) + "号");
    asked.insert(n);
    EXPECT_EQ(p->spokenSoundsDone(), 0u);
    // Moves the virtual clock in steps of 10 ms rather than in one jump. The shorter wait below
    // comes to 3060 ms, or 306 steps.
    auto wait = [this](int ms) {
      for (int t = 0; t < ms; t += 10) loop.advance(10);
    };
    wait(3000 + 40 + 20);  // the words before, and their pause
    EXPECT_EQ(p->spokenSoundsDone(), 1u) << n;
    // Long enough for the remaining sounds to end. For 15 the count reaches 4, the two prompts
    // around the words for 10 and 5; for 20 it stops at 3, since that number has a word of its
    // own.
    wait(10000);
    EXPECT_EQ(p->spokenSoundsDone(), spokenLength.at(n)) << n;
    click(find(p->uiClip(), "btn" + std::to_string(n)));
    finishRound(*p);
  }
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_EQ(results_.back().score, 100u);
  p->moduleCleared();
}

// Between 11 and 19 the result is two names, ten first and then the units, so 13 gives "10Sound"
// and "3Sound". The exact vectors also fix the order in which they are spoken.
TEST(NumberWords, OneWordUpToTenAndForTwentyElseTenAndTheUnits) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases{
      {1, {"1Sound"}}, {10, {"10Sound"}}, {15, {"10Sound", "5Sound"}}, {20, {"20Sound"}}, {13, {"10Sound", "3Sound"}}};
  for (const auto& [n, words] : cases) EXPECT_EQ(PracticeTemplate::numberWordIds(n), words) << n;
}

}  // namespace
