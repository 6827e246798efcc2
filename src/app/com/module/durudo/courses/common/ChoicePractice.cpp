/*
 * Carries a choice practice from loading to clean-up: the prompts are queued with the art,
 * startRoundPrompts turns them into four parallel entries of text and sound, and each round asks
 * one entry through askTied or askNext. Clicks are read by element name and passed to judge. Frame
 * hooks are listed here as they are hung, so that removeCode can take them all off again.
 */
#include "com/module/durudo/courses/common/ChoicePractice.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/display/text_field.hpp"

namespace courses {

namespace {
constexpr unsigned kRounds = 4;

std::string fixedFile(char slot) { return "tip" + std::to_string(slot - 'A' + 1) + ".mp3"; }
}  // namespace

// The base is built before prompts_, so the first text is read while the list is still whole; an
// empty list gives an empty text.
ChoicePractice::ChoicePractice(unsigned course, char slot, std::vector<Prompt> prompts, bool remoteArt)
    : CountingPractice(course, slot, prompts.empty() ? std::string() : prompts.front().text),
      prompts_(std::move(prompts)),
      remoteArt_(remoteArt) {}

ChoicePractice::ChoicePractice(unsigned course, char slot, std::string prompt, bool remoteArt)
    : ChoicePractice(course, slot, std::vector<Prompt>{{fixedFile(slot), "$tipSound", std::move(prompt)}}, remoteArt) {}

void ChoicePractice::AbstractAdd() {
  const std::string stem = std::string("practice") + slot_;
  // Only the art follows remoteArt_; the prompt sounds take their usual address either way.
  const std::string art = remoteArt_ ? GlobalData::tempModule + "/courses/course" + std::to_string(course_) + "/" + stem + ".art"
                                     : stageArt(course_, stem);
  _loader->add(art, ResourceLoader::options(Mark::UI_ID), practiceInfo(slot_));
  for (const auto& p : prompts_) _loader->add(promptSound(course_, p.file), ResourceLoader::options(p.id), kPromptInfo);
  AbstractPractice::AbstractAdd();
}

void ChoicePractice::startRoundPrompts() {
  _totalRoundNum = kRounds;
  _indexs = {0, 1, 2, 3};
  _tipTexts.clear();
  _tipSounds.clear();
  for (std::size_t p = 0; p < kRounds && !prompts_.empty(); ++p) {
    const auto& prompt = prompts_[p % prompts_.size()];
    _tipTexts.push_back(prompt.text);
    auto sound = _loader ? _loader->getSound(prompt.id) : nullptr;
    // A sound that did not load still gets a null entry, which keeps texts and sounds at the same
    // positions.
    _tipSounds.push_back(sound ? std::make_shared<SoundUnit>(std::move(sound)) : nullptr);
  }
  if (auto tip = _ui->getChild<rt::TextField>("tip_txt")) tip->setText("");
}

void ChoicePractice::ask(std::size_t p, bool play) { ask(p, _ui->getChild<rt::TextField>("tip_txt"), play); }

void ChoicePractice::ask(std::size_t p, const std::shared_ptr<rt::TextField>& field, bool play) {
  if (p >= _tipTexts.size()) return;
  if (field) field->setText(_tipTexts[p]);
  // The sound is set even when it is not played, so it replaces the one of the round before.
  _tipSound = _tipSounds[p];
  if (play && _tipSound) _tipSound->play();
}

// Position k in all three lists belongs to one scene, so unequal lengths end the draw with 0. With
// frames 1 to 4 and position 1 drawn, frame 2 is returned and 1, 3, 4 remain. The prompt is asked
// before the erasing, while its position still holds.
int ChoicePractice::askTied() {
  if (_frames.empty() || _frames.size() != _tipTexts.size()) return 0;
  const auto at = drawIndex(_frames.size());
  const int frame = _frames[at];
  ask(at);
  const auto offset = static_cast<std::ptrdiff_t>(at);
  _frames.erase(_frames.begin() + offset);
  _tipTexts.erase(_tipTexts.begin() + offset);
  _tipSounds.erase(_tipSounds.begin() + offset);
  return frame;
}

// Only _indexs shrinks here; the texts and sounds stay whole, so _index keeps the even or odd
// place that `fits` tests. Position 2, for example, asks the first of two prompts.
void ChoicePractice::askNext(bool play) {
  if (_indexs.empty()) return;
  _index = static_cast<unsigned>(pick(_indexs));
  ask(_index, play);
}

int ChoicePractice::pairChoice(rt::Event& e, const std::string& first, const std::string& second) {
  auto* target = targetOf(e);
  if (!target) return 0;
  if (target->name() == first) return 1;
  if (target->name() == second) return 2;
  return 0;
}

rt::DisplayObject* ChoicePractice::targetOf(rt::Event& e) { return dynamic_cast<rt::DisplayObject*>(e.target()); }

int ChoicePractice::choiceOf(rt::Event& e) {
  auto* target = targetOf(e);
  if (!target) return 0;
  if (target->name() == "rightBtn") return 1;
  if (target->name() == "wrongBtn") return -1;
  return 0;
}

std::shared_ptr<rt::MovieClip> ChoicePractice::holderOf(rt::Event& e) {
  auto* target = targetOf(e);
  if (!target || !target->parent()) return nullptr;
  return std::dynamic_pointer_cast<rt::MovieClip>(target->parent()->shared_from_this());
}

std::shared_ptr<rt::MovieClip> ChoicePractice::child(const std::shared_ptr<rt::MovieClip>& in, const std::string& name) {
  return in ? in->getChild<rt::MovieClip>(name) : nullptr;
}

// The range includes both ends: 2 to 5 draws an index from 0 to 3 and adds 2. `last` must not be
// below `first`, since the difference becomes an unsigned count.
int ChoicePractice::drawBetween(int first, int last) {
  return first + static_cast<int>(drawIndex(static_cast<std::size_t>(last - first + 1)));
}

void ChoicePractice::judge(bool isRight, const std::shared_ptr<rt::MovieClip>& effect) {
  if (isRight) right(effect);
  else wrong(effect);
  // A wrong answer in the last round drops the hooks as well, so a subclass cannot count on them
  // after judging.
  if (_currentRoundNum >= _totalRoundNum) removeCode();
}

// Frames count from 1 here but scripts from 0, so frame 1 becomes index 0. The script holds only a
// weak handle to the practice and does nothing once that is gone.
void ChoicePractice::hook(const std::shared_ptr<rt::MovieClip>& clip, int frame, std::function<void()> run) {
  if (!clip || frame < 1) return;
  std::weak_ptr<AbstractGUI> weak = keepAlive();
  clip->addFrameScript(frame - 1, [weak, run = std::move(run)] {
    if (weak.lock()) run();
  });
  hooks_.push_back({clip, frame - 1});
}

// A clip that no longer exists is skipped, and the emptied list makes a second call harmless.
void ChoicePractice::dropHooks() {
  for (auto& h : hooks_)
    if (auto clip = h.clip.lock()) clip->clearFrameScript(h.index);
  hooks_.clear();
}

}  // namespace courses
