/*
 * Supplies the helpers that the practice templates build their rounds from. Init fills `_frames`
 * and the prompt lists, the draw helpers take entries out of them round by round, and the click
 * helpers turn an event into right, wrong or ignored. `_index` links the steps: a draw sets it,
 * askPrompt() reads it, and judging by prompt relies on it until the next draw.
 */
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/SoundMerge.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/text_field.hpp"

// Word ids for 1 to 20: 7 and 20 have a word of their own, while 14 is spoken as 10 and then 4.
std::vector<std::string> PracticeTemplate::numberWordIds(int n) {
  if ((n >= 1 && n <= 10) || n == 20) return {numberWordId(n)};
  return {numberWordId(10), numberWordId(n % 10)};
}

std::string PracticeTemplate::numberWordUrl(int n) { return Mark::PNAME_LIB + "/mp3/" + std::to_string(n) + ".mp3"; }

void PracticeTemplate::queue(const std::string& url, const std::string& id, const std::string& info) {
  rt::net::ItemOptions o;
  o.id = id;
  _loader->add(url, o, info);
}

std::size_t PracticeTemplate::drawPosition(std::size_t n) {
  // Without this, `n - 1` would wrap round to a huge unsigned value.
  if (n == 0) return 0;
  return static_cast<std::size_t>(Util::getRandom(static_cast<double>(n - 1)));
}

std::vector<int> PracticeTemplate::oneTo(int n) {
  std::vector<int> v;
  for (int k = 1; k <= n; ++k) v.push_back(k);
  return v;
}

std::vector<int> PracticeTemplate::zeroTo(int n) {
  std::vector<int> v;
  for (int k = 0; k < n; ++k) v.push_back(k);
  return v;
}

int PracticeTemplate::drawScene() {
  if (_frames.empty()) return 0;
  // This is a position among the frames left, not a frame number: with {1, 3, 4} left, position 1
  // gives frame 3.
  _index = static_cast<unsigned>(drawPosition(_frames.size()));
  const int frame = takeAt(_frames, _index);
  if (auto mc = scene()) mc->gotoAndStop(frame);
  return frame;
}

int PracticeTemplate::drawPrompt() {
  if (_indexs.empty()) return 0;
  // Here `_index` is the prompt itself, not its position, so it stays valid for the text and sound
  // lists as `_indexs` shrinks.
  _index = static_cast<unsigned>(takeAt(_indexs, drawPosition(_indexs.size())));
  return static_cast<int>(_index);
}

int PracticeTemplate::drawSceneWithPrompt() {
  if (_frames.empty() || _indexs.size() != _frames.size()) return 0;
  // One position serves both lists, which keeps the pairs together: {1, 3, 4} and {0, 2, 3} at
  // position 1 give frame 3 with prompt 2.
  const std::size_t at = drawPosition(_frames.size());
  const int frame = takeAt(_frames, at);
  _index = static_cast<unsigned>(takeAt(_indexs, at));
  if (auto mc = scene()) mc->gotoAndStop(frame);
  return frame;
}

std::shared_ptr<rt::MovieClip> PracticeTemplate::artClip(const std::string& name) const {
  return _ui ? _ui->getChild<rt::MovieClip>(name) : nullptr;
}

std::shared_ptr<rt::MovieClip> PracticeTemplate::sceneClip(const std::string& name) const {
  auto mc = scene();
  return mc ? mc->getChild<rt::MovieClip>(name) : nullptr;
}

void PracticeTemplate::setTip(const std::string& text) {
  if (auto tip = _ui ? _ui->getChild<rt::TextField>("tip_txt") : nullptr) tip->setText(text);
}

std::shared_ptr<SoundUnit> PracticeTemplate::promptSound(const std::string& id) const {
  auto sound = _loader ? _loader->getSound(id) : nullptr;
  return sound ? std::make_shared<SoundUnit>(sound) : nullptr;
}

void PracticeTemplate::playRoundPrompt(const std::shared_ptr<SoundUnit>& sound) {
  _tipSound = sound;
  if (sound) sound->play();
}

void PracticeTemplate::showFixedPrompt(const std::string& text, const std::string& soundId) {
  setTip(text);
  // An earlier fixed prompt is stopped before its handle is replaced, so the two do not overlap.
  if (fixedPrompt_) fixedPrompt_->stop();
  fixedPrompt_ = promptSound(soundId);
  if (fixedPrompt_) fixedPrompt_->play();
}

void PracticeTemplate::speakNumberPrompt(int n) {
  // For 14 the order is first phrase, 10, 4, second phrase; sounds that are not loaded are left
  // out.
  std::vector<std::string> ids{"$tip1Sound"};
  for (auto& w : numberWordIds(n)) ids.push_back(w);
  ids.emplace_back("$tip2Sound");
  std::vector<std::shared_ptr<rt::Sound>> sounds;
  for (const auto& id : ids)
    if (auto s = _loader ? _loader->getSound(id) : nullptr) sounds.push_back(s);
  if (_tipSound_M) _tipSound_M->stop();
  _tipSound_M = std::make_shared<SoundMerge>(sounds, std::vector<double>(sounds.size(), 40));
  _tipSound_M->play();
}

void PracticeTemplate::setPrompts(const std::vector<std::string>& texts, const std::vector<std::string>& soundIds) {
  _tipTexts = texts;
  _tipTexts.resize(soundIds.size());
  _tipSounds.clear();
  // A sound that is not loaded still takes a null entry, so sounds and texts keep the same
  // indexes.
  for (const auto& id : soundIds) _tipSounds.push_back(promptSound(id));
  _indexs = zeroTo(static_cast<int>(soundIds.size()));
}

void PracticeTemplate::setTwoPrompts() {
  auto two = tipTexts();
  two.resize(2);
  // Doubling gives indexes 0-3 for four rounds; even ones are the first prompt and odd ones the
  // second, as judgeByParity() expects.
  setPrompts({two[0], two[1], two[0], two[1]}, {"$tip1Sound", "$tip2Sound", "$tip1Sound", "$tip2Sound"});
  setTip("");
}

void PracticeTemplate::askPrompt(bool draw) {
  if (draw) drawPrompt();
  if (_index < _tipTexts.size()) setTip(_tipTexts[_index]);
  playRoundPrompt(_index < _tipSounds.size() ? _tipSounds[_index] : nullptr);
}

// An empty result means the click is ignored. For index 2, btn1 is right and btn2 wrong.
std::optional<bool> PracticeTemplate::judgeByParity(const rt::DisplayObject* d, unsigned promptIndex) {
  if (!d) return std::nullopt;
  if (d->name() == "btn1") return promptIndex % 2 == 0;
  if (d->name() == "btn2") return promptIndex % 2 == 1;
  return std::nullopt;
}

rt::DisplayObject* PracticeTemplate::clicked(rt::Event& e) { return dynamic_cast<rt::DisplayObject*>(e.target()); }

bool PracticeTemplate::isButton(const rt::DisplayObject* d) { return d && d->kind() == rt::NodeKind::Button; }

std::shared_ptr<rt::MovieClip> PracticeTemplate::parentClip(const rt::DisplayObject* d) {
  if (!d || !d->parent()) return nullptr;
  return std::dynamic_pointer_cast<rt::MovieClip>(d->parent()->self());
}

std::optional<bool> PracticeTemplate::judgeNumberButton(const rt::DisplayObject* d, int number) {
  if (!d || d->name().rfind("btn", 0) != 0) return std::nullopt;
  // The whole rest of the name must match: for 14, btn14 is right while btn1 and btn140 are wrong.
  return d->name().substr(3) == std::to_string(number);
}

// Ends the prompt that is shared by all rounds; an override has to call this version too, as
// AbstractPT16 does.
void PracticeTemplate::practiceClear() {
  if (fixedPrompt_) fixedPrompt_->stop();
  fixedPrompt_.reset();
}
