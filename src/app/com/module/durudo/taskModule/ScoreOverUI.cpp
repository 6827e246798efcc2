/*
 * Shared behaviour of the practice result screens, followed by the pass and fail screens of the
 * course path. The base loads a sound with the art, plays it, fills in score and time and grows
 * the score bar step by step. The derived classes supply the file names and turn button names into
 * results through their own onClick.
 */
#include "com/module/durudo/taskModule/ScoreOverUI.hpp"

#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

ScoreOverUI::ScoreOverUI(std::string file, std::string soundUrl, std::string soundId, unsigned score, double time,
                         std::string artUrl)
    : StageOverUI(std::move(file), std::move(artUrl)), score_(score), time_(time), soundUrl_(std::move(soundUrl)), soundId_(std::move(soundId)) {}
ScoreOverUI::~ScoreOverUI() = default;

void ScoreOverUI::AbstractAdd() {
  StageOverUI::AbstractAdd();
  rt::net::ItemOptions o;
  // The same id is used to fetch the sound in AbstractIndeControl.
  o.id = soundId_;
  _loader->add(soundUrl_, o, "正在加载声音资源..");
}

void ScoreOverUI::AbstractIndeControl() {
  // If the sound did not load, the screen goes on silently.
  if (auto s = _loader ? _loader->getSound(soundId_) : nullptr) {
    sound_ = std::make_shared<SoundUnit>(s);
    sound_->play();
  }
  if (auto effects = _ui->getChild<rt::MovieClip>("effects")) {
    const double r = rt::Loop::hasCurrent() ? rt::Loop::current().random() : 0.0;
    // Rounds to a whole frame: r = 0 gives frame 1 and r = 0.5 gives 2.5, rounded to 3. Without a
    // running loop r is 0.
    effects->gotoAndStop(static_cast<int>(std::lround(r * 3 + 1)));
  }
  const std::string score = std::to_string(score_) + "分";
  if (auto t = text("score_txt")) t->setText(score);
  if (auto t = text("score2_txt")) t->setText(score);
  if (auto t = text("time_txt")) t->setText(secondsText(time_) + "秒");
  steps_ = 0;
  place();
  // onClick is virtual, so this one booking reaches the handler of the derived screen.
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &ScoreOverUI::onClick));
  startGrowing([this] { return grow(); });
}

void ScoreOverUI::place() {
  auto bar = _ui ? _ui->getChild<rt::DisplayObject>("score_mc") : nullptr;
  if (!bar) return;
  // The cast forces a floating-point division; in whole numbers each step below the full score
  // would give 0.
  bar->setScaleY(steps_ / static_cast<double>(AbstractPractice::totalScore));
  if (auto t = text("score_txt")) placeAbove(*t, *bar);
}

// A score of 0 stops at once. With a score of 2 the first call returns true and the second, which
// reaches 2, returns false.
bool ScoreOverUI::grow() {
  if (steps_ >= score_) return false;
  ++steps_;
  place();
  return steps_ < score_;
}

void ScoreOverUI::stopAll() {
  if (sound_) sound_->stop();
}

// `num` is the practice number, 1 to 3. It selects the sound file here and the frame of `xx_mc`
// later.
PracticePass_ui::PracticePass_ui(unsigned num, unsigned score, double time)
    : ScoreOverUI("practicePass", Mark::PNAME_LIB + "/mp3/practicePass" + std::to_string(num) + ".mp3",
                  "practicePassSound", score, time),
      num_(num) {}

void PracticePass_ui::AbstractIndeControl() {
  ScoreOverUI::AbstractIndeControl();
  auto xx = _ui->getChild<rt::MovieClip>("xx_mc");
  if (!xx) return;
  // The frame is chosen before its children are looked up and started.
  xx->gotoAndStop(static_cast<int>(num_));
  static const char* const kChildren[3][3] = {
      {"dh_mc", nullptr, nullptr}, {"dh_mc", "old_dh_mc", nullptr}, {"dh_mc", "old_dh_mc1", "old_dh_mc2"}};
  // Protects the table access below: a num_ of 0 would wrap round to a huge index.
  if (num_ < 1 || num_ > 3) return;
  for (const char* name : kChildren[num_ - 1])
    if (name)
      if (auto c = xx->getChild<rt::MovieClip>(name)) c->gotoAndPlay(1);
}

void PracticePass_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (target && target->name() == "next_btn") finish(BTN_PASS);
}

PracticeFailed_ui::PracticeFailed_ui(unsigned score, double time)
    : ScoreOverUI("practiceFailed", Mark::PNAME_LIB + "/mp3/practiceFailed.mp3", "practiceFailedSound", score, time) {}

void PracticeFailed_ui::AbstractIndeControl() { ScoreOverUI::AbstractIndeControl(); }

void PracticeFailed_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  // Other clicks inside the screen are ignored, so it stays open until one of the two buttons is
  // used.
  if (target->name() == "playAgain_btn") finish(BTN_PLAYAGAIN);
  else if (target->name() == "teachingAgain_btn") finish(BTN_TEACHINGAGAIN);
}
