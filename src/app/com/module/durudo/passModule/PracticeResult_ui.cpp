/*
 * Shows the two result screens of a practice on top of ScoreOverUI: both hand it their art, sound,
 * score and time in seconds, and both end through finish() with the button's event. The pass
 * screen also asks the service for a badge in its loading batch, rests every badge on its first
 * frame and then plays the one the reply names.
 */
#include "com/module/durudo/passModule/PracticeResult_ui.hpp"

#include <array>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/passModule/PracticeReplies.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/movie_clip.hpp"

namespace passModule {

namespace {
constexpr const char* kStateId = "practiceState_xml";
constexpr std::array<const char*, 3> kBadges{"jr_mc", "pjl_mc", "wr_mc"};
// Frames count from 1 here and from 0 in addScript(), hence 15 becomes 14 below.
constexpr int kSparkleEnd = 15;

const std::string& nameOf(rt::Event& e) {
  // Static, so the returned reference stays valid when there is no target.
  static const std::string none;
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  return target ? target->name() : none;
}
}  // namespace

double secondsOf(double ms) { return Util::getNum(ms / 1000, 1); }

PracticePass_ui::PracticePass_ui(unsigned score, double time, unsigned id)
    : ScoreOverUI("practicePass", Mark::PNAME_LIB + "/mp3/practicePass.mp3", "practicePassSound", score,
                  secondsOf(time), GlobalData::tempModule2 + "/passModule/practicePass.art"),
      id_(id),
      ms_(time) {}

void PracticePass_ui::AbstractAdd() {
  ScoreOverUI::AbstractAdd();
  // Queued with the art, so the reply is at hand when AbstractIndeControl() runs.
  _loader->add(XmlCommand::getPracticeState(id_, ms_), ResourceLoader::options(kStateId, "xml"));
}

void PracticePass_ui::AbstractIndeControl() {
  setUpBadges();
  ScoreOverUI::AbstractIndeControl();
  auto reply = _loader ? _loader->getXML(kStateId, true) : nullptr;
  const int state = reply ? PracticeReplies::badgeOf(*reply) : 0;
  if (state == 0) return;
  // Badge 2 takes index 1, "pjl_mc"; the early return above rules out index -1.
  auto clip = _ui->getChild<rt::MovieClip>(kBadges[state - 1]);
  if (!clip) return;
  badge_ = state;
  clip->gotoAndPlay(2);
  // Starts at 2 because the script on the sparkle's first frame would stop it again.
  if (auto sparkle = clip->getChild<rt::MovieClip>("xg_mc")) sparkle->gotoAndPlay(2);
}

// Every badge waits on its first frame; a badge stops on its last frame, its sparkle on 1 and 15.
void PracticePass_ui::setUpBadges() {
  for (const char* name : kBadges) {
    auto clip = _ui->getChild<rt::MovieClip>(name);
    if (!clip) continue;
    clip->gotoAndStop(1);
    // The script captures a raw pointer: a shared_ptr held by the clip's own script would keep the
    // clip alive for good.
    addScript(clip, clip->totalFrames() - 1, [c = clip.get()] { c->stop(); });
    if (auto sparkle = clip->getChild<rt::MovieClip>("xg_mc")) {
      sparkle->gotoAndStop(1);
      auto* s = sparkle.get();
      addScript(sparkle, 0, [s] { s->stop(); }, kSparkleEnd - 1, [s] { s->stop(); });
    }
  }
}

void PracticePass_ui::onClick(rt::Event& e) {
  const std::string& name = nameOf(e);
  if (name == "exit_btn") finish(BTN_EXIT);
  else if (name == "playAgain_btn") finish(BTN_PLAYAGAIN);
}

// Unlike the pass screen, it adds no request and takes its art from the current module root.
PracticeFailed_ui::PracticeFailed_ui(unsigned score, double time)
    : ScoreOverUI("practiceFailed", Mark::PNAME_LIB + "/mp3/practiceFailed.mp3", "practiceFailedSound", score,
                  secondsOf(time), Mark::PNAME_MODULE + "/passModule/practiceFailed.art") {}

void PracticeFailed_ui::onClick(rt::Event& e) {
  const std::string& name = nameOf(e);
  if (name == "exit_btn") finish(BTN_EXIT);
  else if (name == "playAgain_btn") finish(BTN_PLAYAGAIN);
}

}  // namespace passModule
