/*
 * Runs a game's menus by putting panels on and off the display, calling the game's hooks on the
 * way. AbstractControl collects the panels and hooks their clicks; each handler then acts on the
 * name of the clicked instance. ended_ and suspended_ decide whether the dialog may resume play
 * and whether a tick counts. Scores and ranking pages share one loader, whose callback is set
 * before each request and fills a panel from the reply. leave and modExit both go through
 * releaseShell.
 */
#include "com/module/durudo/gameModule/AbstractGame.hpp"

#include <cstdlib>
#include <limits>

#include "com/core/ResourceLoader.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kResultClips[] = {"jr_mc", "pjl_mc", "wr_mc"};
constexpr int kEffectLastFrame = 15;

// The static empty string lets a reference be returned even without a display object as target.
// Otherwise the reference points into the clicked object and is good only while that lives.
const std::string& nameOf(const rt::Event& e) {
  static const std::string none;
  auto* d = dynamic_cast<rt::DisplayObject*>(e.target());
  return d ? d->name() : none;
}

// Falls back to the top element, whatever its name, when there is no "root".
pugi::xml_node rootOf(const pugi::xml_document& doc) {
  if (auto r = doc.child("root")) return r;
  return doc.document_element();
}

// A whole number read the way the board reads it: digits only, anything else is 0.
long long wholeNumber(const char* text) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  return end == text ? 0 : v;
}
}  // namespace

AbstractGame::AbstractGame(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
AbstractGame::~AbstractGame() = default;

std::shared_ptr<rt::TextField> AbstractGame::text(const std::string& name) const {
  return _ui ? _ui->getChild<rt::TextField>(name) : nullptr;
}
std::shared_ptr<rt::MovieClip> AbstractGame::clip(const std::string& name) const {
  return _ui ? _ui->getChild<rt::MovieClip>(name) : nullptr;
}

std::shared_ptr<rt::DisplayObject> AbstractGame::panelNamed(const std::string& name) const {
  // The stored pointers come first because a panel taken off the display can no longer be found by
  // name under _ui.
  const std::pair<const char*, std::shared_ptr<rt::DisplayObject>> known[] = {
      {"gameStart_mc", start_}, {"help_mc", help_}, {"ndxz_mc", ndxz_}, {"zttc_mc", zttc_},
      {"gameOver_mc", over_},   {"phb_mc", phb_},   {"horn", horn_},    {"exit_btn", pause_}};
  for (const auto& [n, p] : known)
    if (name == n && p) return p;
  return _ui ? _ui->getChildByName(name) : nullptr;
}

void AbstractGame::firstRankingPage() {
  if (pageMc_) pageMc_->gotoAndStop(1);
}

void AbstractGame::setScores(unsigned s) {
  // The number kept here is what fasong uploads; the text field is only a copy and may be absent.
  _scores = s;
  if (auto t = text("scores_txt")) t->setText(std::to_string(s));
}

// ---- set-up -------------------------------------------------------------------------------------

void AbstractGame::AbstractControl() {
  _page = 1;
  // Panels are looked up once, before any is taken off. These pointers keep them alive while off
  // the display and let panelOn bring them back.
  start_ = clip("gameStart_mc");
  help_ = clip("help_mc");
  ndxz_ = clip("ndxz_mc");
  zttc_ = clip("zttc_mc");
  over_ = clip("gameOver_mc");
  phb_ = clip("phb_mc");
  horn_ = clip("horn");
  pause_ = _ui->getChildByName("exit_btn");
  pageMc_ = phb_ ? phb_->getChild<rt::MovieClip>("mc_mc") : nullptr;

  if (horn_) {
    // Frame 2 stands for music on, matching the start of the music below; onHorn reads the frame
    // as its only switch state.
    horn_->gotoAndStop(2);
    addEvent(horn_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onHorn));
  }
  if (auto s = _loader->getSound(GAMEBACK_SOUND)) _gameBackSound = std::make_shared<SoundUnit>(s);
  if (auto s = _loader->getSound(TIME_SOUND)) _timeSound = std::make_shared<SoundUnit>(s);
  if (_gameBackSound) _gameBackSound->play(0, kMusicLoops);

  // Each result clip rests on its last frame; its sparkle plays frames 1 to 15 once started.
  for (int k = 0; k < 3; ++k) {
    results_[k] = over_ ? over_->getChild<rt::MovieClip>(kResultClips[k]) : nullptr;
    auto& r = results_[k];
    if (!r) continue;
    // Script positions count from 0, so the last frame is totalFrames() - 1. The weak pointer
    // keeps a clip's own script from holding the clip alive.
    addScript(r, r->totalFrames() - 1, [w = std::weak_ptr<rt::MovieClip>(r)] {
      if (auto c = w.lock()) c->stop();
    });
    if (auto xg = r->getChild<rt::MovieClip>("xg_mc")) {
      xg->gotoAndStop(1);
      // The stop at position 0 holds the sparkle on frame 1 until announceResults plays it; the
      // one at 14 ends it on frame 15.
      addScript(xg, 0, [w = std::weak_ptr<rt::MovieClip>(xg)] {
        if (auto c = w.lock()) c->stop();
      }, kEffectLastFrame - 1, [w = std::weak_ptr<rt::MovieClip>(xg)] {
        if (auto c = w.lock()) c->stop();
      });
    }
  }
  if (pageMc_) addScript(pageMc_, 0, [w = std::weak_ptr<rt::MovieClip>(pageMc_)] {
    if (auto c = w.lock()) c->stop();
  });

  // Runs while the panels are still on the display, so the game can reach them by name. A game
  // that offers difficulties must have set _ndxz by the end of this call, as the lines below read
  // it.
  AbstractGameInit();

  panelOff(zttc_);
  panelOff(pause_);
  panelOff(phb_);
  panelOff(help_);
  panelOff(over_);
  if (_ndxz) panelOff(ndxz_);

  // Each panel has its own listener because button names repeat: "return_btn" leaves from the
  // start menu but resumes play from the quit dialog.
  if (start_) addEvent(start_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onStartMenu));
  if (help_) addEvent(help_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onHelp));
  if (pause_) addEvent(pause_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onPause));
  if (zttc_) addEvent(zttc_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onQuitDialog));
  if (over_) addEvent(over_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onResult));
  if (phb_) addEvent(phb_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onBoard));
  if (_ndxz && ndxz_) addEvent(ndxz_, rt::events::kClick, rt::Listener::of(this, &AbstractGame::onDifficulty));
}

void AbstractGame::panelOn(const std::shared_ptr<rt::DisplayObject>& panel) {
  if (panel && _ui) _ui->addChild(panel);
}

void AbstractGame::panelOff(const std::shared_ptr<rt::DisplayObject>& panel) {
  // Removes from whatever parent the panel has now; a missing panel, or one already off, is left
  // alone.
  if (panel && panel->parent()) panel->parent()->removeChild(panel.get());
}

// ---- menus --------------------------------------------------------------------------------------

void AbstractGame::startPlay() {
  // Cleared before the hook, since time ignores ticks while ended_ is set.
  ended_ = false;
  suspended_ = false;
  panelOn(pause_);
  AbstractGameStart();
}

void AbstractGame::leave() {
  auto hold = keepAlive();
  // The game's hook runs first, while its timer and sounds still exist; releaseShell then stops
  // them, and exit comes last under the hold.
  AbstractGameCleared();
  releaseShell();
  exit();
}

void AbstractGame::onStartMenu(rt::Event& e) {
  const std::string& n = nameOf(e);
  if (n == "play_btn") {
    panelOff(start_);
    startPlay();
  } else if (n == "help_btn") {
    panelOff(start_);
    panelOn(help_);
  } else if (n == "ph_btn") {
    openBoard();
  } else if (n == "return_btn") {
    leave();
  } else if (n == "ndxz_btn" && _ndxz) {
    panelOff(start_);
    panelOn(ndxz_);
  }
}

void AbstractGame::onHelp(rt::Event& e) {
  const std::string& n = nameOf(e);
  if (n == "play_btn") {
    panelOff(help_);
    startPlay();
  } else if (n == "return_btn") {
    panelOn(start_);
    panelOff(help_);
  }
}

void AbstractGame::onDifficulty(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  // Without this test, a click on the panel's background would be taken as a difficulty and start
  // a round.
  if (!target || target->kind() != rt::NodeKind::Button) return;
  if (target->name() == "return_btn") {
    panelOff(ndxz_);
    panelOn(start_);
    return;
  }
  // Stored before play starts so that AbstractGameStart can read it. The value is static, so it is
  // shared by all games.
  _state = target->name();
  panelOff(ndxz_);
  startPlay();
}

void AbstractGame::onPause(rt::Event&) {
  panelOn(zttc_);
  // A finished round has nothing left to pause; the dialog only offers the way out.
  if (ended_ || suspended_) return;
  // Set once per pause, so another click on the button does not suspend again and one
  // AbstractGameSuspend is answered by one AbstractGameContinue.
  suspended_ = true;
  AbstractGameSuspend();
}

void AbstractGame::onQuitDialog(rt::Event& e) {
  const std::string& n = nameOf(e);
  if (n == "return_btn") {
    panelOff(zttc_);
    if (!suspended_) return;
    suspended_ = false;
    AbstractGameContinue();
  } else if (n == "exit_btn") {
    leave();
  }
}

void AbstractGame::onResult(rt::Event& e) {
  const std::string& n = nameOf(e);
  if (n == "exit_btn") {
    leave();
  } else if (n == "return_btn") {
    panelOn(pause_);
    panelOff(over_);
    // The same resets as in startPlay, but the round begins through AbstractGameAgain.
    ended_ = false;
    suspended_ = false;
    AbstractGameAgain();
  } else if (n == "ph_btn") {
    openBoard();
  }
}

// ---- countdown and music ------------------------------------------------------------------------

bool AbstractGame::countdownAttached() const {
  // The cast only builds the listener identity that countdownListener gives; the lookup changes
  // nothing.
  return _time && isBooked(_time.get(), rt::events::kTimer,
                           rt::Listener::of(const_cast<AbstractGame*>(this), &AbstractGame::time));
}

void AbstractGame::newCountdown(double delayMs) {
  // The old timer must be stopped and unhooked before _time is replaced, as detachCountdown can
  // only reach the current one. Starting the new timer is left to the caller.
  stopCountdown();
  _time = std::make_shared<rt::Timer>(delayMs);
  attachCountdown();
}

void AbstractGame::attachCountdown() {
  if (_time) addEvent(_time, rt::events::kTimer, countdownListener());
}

void AbstractGame::detachCountdown() {
  if (_time) removeEvent(_time, rt::events::kTimer, countdownListener());
}

void AbstractGame::stopCountdown() {
  if (!_time) return;
  _time->stop();
  detachCountdown();
}

void AbstractGame::time(rt::Event&) {
  if (ended_) return;
  if (_timeSound) _timeSound->play();
  auto djs = text("djs_txt");
  if (!djs) return;
  // The text field itself is the counter, so the game must fill it before the ticks begin. "60"
  // becomes "59"; "1" becomes "0" and ends play; an empty field counts as 0, shows "0" and also
  // ends play.
  const long long left = wholeNumber(djs->text().c_str()) - 1;
  djs->setText(std::to_string(left > 0 ? left : 0));
  if (left <= 0) AbstractGameOver();
}

void AbstractGame::onHorn(rt::Event&) {
  if (!horn_) return;
  if (horn_->currentFrame() == 1) {
    horn_->gotoAndStop(2);
    if (_gameBackSound) _gameBackSound->play(0, kMusicLoops);
  } else {
    horn_->gotoAndStop(1);
    if (_gameBackSound) _gameBackSound->stop();
  }
}

// ---- score upload and result --------------------------------------------------------------------

void AbstractGame::fasong() {
  // Raised before the upload, so ticks and pause clicks that come while the reply is awaited
  // cannot touch the finished round.
  ended_ = true;
  suspended_ = false;
  _loader->callBack([this] { announceResults(); });
  _loader->add(XmlCommand::gameOver(_scores, _id), ResourceLoader::options("announceResults_xml", "xml"));
  _loader->start();
}

void AbstractGame::announceResults() {
  auto reply = _loader->getXML("announceResults_xml", true);
  // Nothing on the display has changed yet, so without a reply the pause button stays and its
  // dialog still leads out.
  if (!reply || !over_) return;
  const auto r = rootOf(*reply);
  if (auto t = over_->getChild<rt::TextField>("fs_txt")) t->setText(std::to_string(_scores));
  if (auto t = over_->getChild<rt::TextField>("cj_txt")) t->setText(r.child("Highscore").text().get());
  if (auto t = over_->getChild<rt::TextField>("time_txt")) t->setText(r.child("Lasttime").text().get());
  // All three are rewound first, because the clip played after an earlier round still rests on its
  // last frame.
  for (auto& c : results_) {
    if (!c) continue;
    c->gotoAndStop(1);
    if (auto xg = c->getChild<rt::MovieClip>("xg_mc")) xg->gotoAndStop(1);
  }
  const std::string top = r.child("Topinfo").text().get();
  // "1" picks jr_mc and "2" picks pjl_mc; anything else, an empty or missing value included, picks
  // wr_mc.
  auto& chosen = results_[top == "1" ? 0 : top == "2" ? 1 : 2];
  if (chosen) {
    chosen->play();
    if (auto xg = chosen->getChild<rt::MovieClip>("xg_mc")) xg->play();
  }
  panelOff(zttc_);
  panelOff(pause_);
  panelOn(over_);
}

// ---- ranking board ------------------------------------------------------------------------------

void AbstractGame::hideRows() {
  if (!phb_) return;
  // Hides p0_mc to p9_mc, so the old page does not show while the next one loads and a short page
  // leaves its unused rows hidden.
  for (int k = 0; k < kRankRows; ++k)
    if (auto row = phb_->getChildByName("p" + std::to_string(k) + "_mc")) row->setVisible(false);
}

void AbstractGame::openBoard() {
  hideRows();
  requestPage();
  // The panel that opened the board is not taken off, so closing the board leads back to the start
  // menu or the result.
  panelOn(phb_);
}

void AbstractGame::requestPage() {
  _loader->callBack([this] { getRankingListData(); });
  _loader->add(XmlCommand::gameRankingList(_page, _id), ResourceLoader::options("getRankingListData_xml", "xml"));
  _loader->start();
}

void AbstractGame::getRankingListData() {
  auto reply = _loader->getXML("getRankingListData_xml", true);
  if (!reply || !phb_) return;
  const auto r = rootOf(*reply);
  const long long pages = wholeNumber(r.child("PageNum").text().get());
  // A missing, negative or oversized count becomes 0, and then the next button does nothing
  // because _page is at least 1.
  _pageNum = pages > 0 && pages <= std::numeric_limits<unsigned>::max() ? static_cast<unsigned>(pages) : 0;
  int k = 0;
  for (auto row : r.child("Toplist").children("List")) {
    if (k >= kRankRows) break;
    auto mc = phb_->getChild<rt::DisplayObjectContainer>("p" + std::to_string(k) + "_mc");
    // Counted before the test below, so a row missing from the art skips its own entry and the
    // later ones keep their places.
    ++k;
    if (!mc) continue;
    if (auto t = mc->getChild<rt::TextField>("nc")) t->setText(row.attribute("Userbabyname").value());
    if (auto t = mc->getChild<rt::TextField>("cj"))
      t->setText(std::to_string(wholeNumber(row.attribute("Score").value())));
    if (auto t = mc->getChild<rt::TextField>("rq")) t->setText(row.attribute("Playtime").value());
    mc->setVisible(true);
  }
}

void AbstractGame::onBoard(rt::Event& e) {
  const std::string& n = nameOf(e);
  if (n == "s_btn") {
    if (_page <= 1) return;
    hideRows();
    --_page;
    // The indicator's frame number is the page number.
    if (pageMc_) pageMc_->gotoAndStop(static_cast<int>(_page));
    requestPage();
  } else if (n == "x_btn") {
    if (_page >= _pageNum) return;
    hideRows();
    ++_page;
    if (pageMc_) pageMc_->gotoAndStop(static_cast<int>(_page));
    requestPage();
  } else if (n == "return_btn") {
    panelOff(phb_);
    // The next opening asks for _page, so it starts again from the first page.
    _page = 1;
    if (pageMc_) pageMc_->gotoAndStop(1);
  }
}

// ---- closing ------------------------------------------------------------------------------------

void AbstractGame::releaseShell() {
  // Leaves _time in place but stopped. The sound pointers are emptied below, and onHorn and time
  // check them before use, so a late call plays nothing.
  stopCountdown();
  if (_gameBackSound) _gameBackSound->stop();
  if (_timeSound) _timeSound->stop();
  _gameBackSound.reset();
  _timeSound.reset();
  for (auto& c : results_)
    if (c) {
      // These positions must match the ones given to addScript in AbstractControl.
      removeScript(c, {c->totalFrames() - 1});
      if (auto xg = c->getChild<rt::MovieClip>("xg_mc")) removeScript(xg, {0, kEffectLastFrame - 1});
    }
  if (pageMc_) removeScript(pageMc_, {0});
}

void AbstractGame::modExit(rt::Event& e) {
  // Keeps the game alive through the base close, which may drop its other owners.
  auto hold = keepAlive();
  releaseShell();
  AbstractGUI::modExit(e);
}
