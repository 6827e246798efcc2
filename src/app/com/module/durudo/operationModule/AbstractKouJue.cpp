/*
 * Runs a table of tappable fact tiles with a tip bubble, spoken facts and a song. AbstractControl
 * finds the clips, lets the subclass write the facts and books the listeners. A click or automatic
 * play leads to choose, which marks the tile, starts the bubble and speaks the words; the end of
 * the speech returns to onSpeechEnd, which moves automatic play on. chosen_, order_ and automatic_
 * carry the state between these steps.
 */
#include "com/module/durudo/operationModule/AbstractKouJue.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/utility/SoundMerge.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr double kWordPause = 40;  // ms after every word
// Tile frames: at rest, under the pointer, chosen.
constexpr int kNormal = 1, kOver = 2, kChosen = 3;
constexpr const char* kShow = "show";

// Ten is written as one letter so that each operand fills exactly one character and parseTile can
// read fixed positions.
int operand(char c) {
  if (c == 'a') return 10;
  return c >= '0' && c <= '9' ? c - '0' : -1;
}
}  // namespace

AbstractKouJue::AbstractKouJue(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
AbstractKouJue::~AbstractKouJue() = default;

// "kj_a5_12" gives a = 10, b = 5 and order = 12. Seven characters is the least that leaves a digit
// for the order. On failure out is left untouched.
bool AbstractKouJue::parseTile(const std::string& name, Tile& out) {
  if (name.size() < 7 || name.rfind("kj", 0) != 0) return false;
  const int a = operand(name[3]), b = operand(name[4]);
  if (a < 0 || b < 0) return false;
  int order = 0;
  for (std::size_t i = 6; i < name.size(); ++i) {
    // The limit is tested before the next digit is added, so order never exceeds 1,000,009 and
    // cannot overflow an int.
    if (name[i] < '0' || name[i] > '9' || order > 100000) return false;
    order = order * 10 + (name[i] - '0');
  }
  out = {a, b, order};
  return true;
}

// The ids made here, such as "deSound" and "7Sound", are the ones tileWords must return.
void AbstractKouJue::queue(const std::string& art, const std::string& artText, const std::string& song,
                           const std::string& songText, const std::vector<std::string>& words,
                           const std::vector<int>& numbers) {
  _loader->add(Mark::PNAME_MODULE + art + ".art", ResourceLoader::options(Mark::UI_ID), artText);
  _loader->add(Mark::PNAME_LIB + song, ResourceLoader::options("$koujueSong"), songText);
  const std::string mp3 = Mark::PNAME_LIB + "/mp3/";
  for (const auto& w : words) _loader->add(mp3 + w + ".mp3", ResourceLoader::options(w + "Sound"), "正在加载声音资源");
  for (int n : numbers) _loader->add(mp3 + std::to_string(n) + ".mp3", ResourceLoader::options(word(n)), "正在加载声音资源");
}

void AbstractKouJue::AbstractControl() {
  tiles_ = _ui->getChild<rt::MovieClip>("tileList_mc");
  tip_ = _ui->getChild<rt::MovieClip>("tip_mc");
  playMode_ = _ui->getChild<rt::MovieClip>("playMode_mc");
  if (tiles_) {
    for (int i = 0; i < tiles_->numChildren(); ++i) {
      auto tile = std::dynamic_pointer_cast<rt::MovieClip>(tiles_->getChildAt(i));
      if (!tile) continue;
      turnTile(tile, kNormal);
      tile->setButtonMode(true);
    }
  }
  if (playMode_) playMode_->gotoAndStop(1);
  if (tip_) {
    tip_->gotoAndStop(1);
    const int last = tip_->totalFrames();
    auto* tip = tip_.get();
    // With 20 frames the hooks are booked at 18, which asks for the bubble's text, and 19, which
    // jumps to 20 and stops there.
    addScript(
        tip_, last - 2,
        [tip] {
          auto keep = tip->self();
          tip->dispatchEvent(UIEvent(kShow));
        },
        last - 1, [tip, last] { tip->gotoAndStop(last); });
  }
  if (auto sound = _loader->getSound("$koujueSong")) song_ = std::make_shared<SoundUnit>(sound);
  // Must follow the lookup of tiles_, because writeFacts returns at once without it.
  AbstractShowText();
  if (tiles_) {
    addEvent(tiles_, rt::events::kMouseOver, rt::Listener::of(this, &AbstractKouJue::onOver));
    addEvent(tiles_, rt::events::kMouseOut, rt::Listener::of(this, &AbstractKouJue::onOut));
  }
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &AbstractKouJue::onClick));
  if (tip_) addEvent(tip_, kShow, rt::Listener::of(this, &AbstractKouJue::onTipShow));
}

// Facts are kept by tile address so that showFact can restore them after a frame change. With "×",
// tile "kj_34_7" gets "3 × 4 = 12".
void AbstractKouJue::writeFacts(const std::string& glyph, const std::function<int(int, int)>& result) {
  if (!tiles_) return;
  for (int i = 0; i < tiles_->numChildren(); ++i) {
    auto tile = std::dynamic_pointer_cast<rt::MovieClip>(tiles_->getChildAt(i));
    Tile t;
    if (!tile || !parseTile(tile->name(), t)) continue;
    facts_[tile.get()] = std::to_string(t.a) + " " + glyph + " " + std::to_string(t.b) + " = " +
                         std::to_string(result(t.a, t.b));
    showFact(tile);
  }
}

std::shared_ptr<SoundMerge> AbstractKouJue::getTileSound() {
  Tile t;
  words_.clear();
  if (chosen_ && parseTile(chosen_->name(), t)) words_ = tileWords(t.a, t.b);
  std::vector<std::shared_ptr<rt::Sound>> sounds;
  // Ids without a loaded sound are left out, so the pauses are counted from sounds, not words_.
  for (const auto& id : words_)
    if (auto s = _loader ? _loader->getSound(id) : nullptr) sounds.push_back(std::move(s));
  // The callback holds the screen weakly: the screen owns the speech, and a strong pointer back
  // could keep both alive.
  std::weak_ptr<AbstractGUI> self = weak_from_this();
  return std::make_shared<SoundMerge>(sounds, std::vector<double>(sounds.size(), kWordPause), [self](const std::any&) {
    if (auto screen = std::static_pointer_cast<AbstractKouJue>(self.lock())) screen->onSpeechEnd();
  });
}

// Climbs from the clicked object to the direct child of the tile list that contains it.
std::shared_ptr<rt::MovieClip> AbstractKouJue::tileOf(rt::Event& e) const {
  auto* at = dynamic_cast<rt::DisplayObject*>(e.target());
  while (at && at->parent() != tiles_.get()) at = at->parent();
  if (!at) return nullptr;
  return std::dynamic_pointer_cast<rt::MovieClip>(at->self());
}

std::shared_ptr<rt::MovieClip> AbstractKouJue::tileAt(int order) const {
  if (!tiles_) return nullptr;
  for (int i = 0; i < tiles_->numChildren(); ++i) {
    auto tile = std::dynamic_pointer_cast<rt::MovieClip>(tiles_->getChildAt(i));
    Tile t;
    if (tile && parseTile(tile->name(), t) && t.order == order) return tile;
  }
  return nullptr;
}

void AbstractKouJue::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  auto keep = keepAlive();
  if (name.rfind("kj", 0) == 0) {
    // Tiles are ignored during automatic play, so a tap cannot break its sequence.
    if (automatic_) return;
    if (auto tile = tileOf(e)) choose(tile);
  } else if (name == "zd_btn") {
    setAutomatic(true);
  } else if (name == "sd_btn") {
    setAutomatic(false);
  } else if (name == "sound_btn") {
    // Automatic play is switched off before the sounds stop, so a late onSpeechEnd cannot choose
    // another tile over the song.
    setAutomatic(false);
    stopSounds();
    if (song_) song_->play(0);
  } else if (name == "exit_btn") {
    // These must match the two frames hooked in AbstractControl.
    if (tip_) removeScript(tip_, {tip_->totalFrames() - 2, tip_->totalFrames() - 1});
    stopSounds();
    exit();
  }
}

void AbstractKouJue::onOver(rt::Event& e) {
  auto tile = tileOf(e);
  // The chosen tile is skipped here and in onOut, so it keeps its lit frame.
  if (tile && tile != chosen_) turnTile(tile, kOver);
}

void AbstractKouJue::onOut(rt::Event& e) {
  auto tile = tileOf(e);
  if (tile && tile != chosen_) turnTile(tile, kNormal);
}

void AbstractKouJue::onTipShow(rt::Event&) {
  auto txt = chosen_ ? chosen_->getChild<rt::TextField>("txt") : nullptr;
  auto bubble = tip_ ? tip_->getChild<rt::TextField>("wb_txt") : nullptr;
  if (txt && bubble) bubble->setText(txt->text());
}

// A tile's frames each draw their own text field, so the fact is written again after a turn.
void AbstractKouJue::turnTile(const std::shared_ptr<rt::MovieClip>& tile, int frame) {
  tile->gotoAndStop(frame);
  showFact(tile);
}

void AbstractKouJue::showFact(const std::shared_ptr<rt::MovieClip>& tile) {
  auto txt = tile->getChild<rt::TextField>("txt");
  if (!txt) return;
  // Without this the pointer would hit the text field, and onClick would see "txt" instead of the
  // tile's name.
  txt->setMouseEnabled(false);
  if (auto it = facts_.find(tile.get()); it != facts_.end()) txt->setText(it->second);
}

void AbstractKouJue::choose(const std::shared_ptr<rt::MovieClip>& tile) {
  if (chosen_) turnTile(chosen_, kNormal);
  chosen_ = tile;
  turnTile(chosen_, kChosen);
  if (tip_) tip_->gotoAndPlay(2);
  // The old speech is stopped before speech_ is replaced, while it can still be reached.
  stopSounds();
  speech_ = getTileSound();
  speech_->play();
}

void AbstractKouJue::onSpeechEnd() {
  if (!automatic_) return;
  // After tile 3 comes tile 4; the first missing order number ends automatic play.
  if (auto next = tileAt(++order_))
    choose(next);
  else
    setAutomatic(false);
}

// Switching on starts again from tile 1. Switching off lets the current speech finish.
void AbstractKouJue::setAutomatic(bool on) {
  automatic_ = on;
  if (tiles_) tiles_->setMouseChildren(!on);
  if (playMode_) playMode_->gotoAndStop(on ? "sd" : "zd");
  if (!on) return;
  order_ = 1;
  if (auto first = tileAt(order_)) choose(first);
}

void AbstractKouJue::stopSounds() {
  if (speech_) speech_->stop();
  if (song_) song_->stop();
}

void AbstractKouJue::modExit(rt::Event& e) {
  stopSounds();
  speech_.reset();
  song_.reset();
  AbstractGUI::modExit(e);
}
