#pragma once
// The shell of the park's arithmetic games: start, help and difficulty menus, the countdown, the
// music switch, the pause button with its quit-midway dialog, the score upload, the result panel
// and the paged ranking board. A game queues its art and sounds in AbstractAdd and fills the hooks;
// the shell calls them at fixed moments:
//   art loaded          -> AbstractGameInit (once; games run it again from AbstractGameAgain)
//   play / difficulty   -> AbstractGameStart
//   pause button        -> AbstractGameSuspend       dialog's resume -> AbstractGameContinue
//   countdown at 0      -> AbstractGameOver (games call it on their own rules too; it ends in fasong)
//   result's play again -> AbstractGameAgain
//   leaving             -> AbstractGameCleared, then exit
//
// Rules the shell keeps beyond the panels' wiring:
// - A game that has ended play (AbstractGameOver ran) cannot be resumed: the quit-midway dialog's
//   resume only closes the dialog until the result panel's play again starts a new round, and the
//   countdown handler does nothing once play has ended. The countdown never goes below 0.
// - Every way out (leaving, the global close) stops the game's timer and takes the countdown off
//   it, whatever the game's own hooks do, so no tick reaches a closed game.
#include <memory>
#include <string>

#include "com/core/AbstractGUI.hpp"

class SoundUnit;
namespace rt {
class Timer;
class TextField;
}  // namespace rt

class AbstractGame : public AbstractGUI {
 public:
  static constexpr const char* GAMEBACK_SOUND = "$gameBackSound";
  static constexpr const char* TIME_SOUND = "$timeSound";
  static constexpr int kMusicLoops = 2147483647;
  static constexpr int kRankRows = 10;

  explicit AbstractGame(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~AbstractGame() override;

  // The difficulty chosen last in any game (the clicked button's instance name); empty before.
  static const std::string& state() { return _state; }
  static void resetState() { _state.clear(); }

  // Read access for hosts and tests.
  unsigned gameId() const { return _id; }
  unsigned scores() const { return _scores; }
  unsigned page() const { return _page; }
  unsigned pageNum() const { return _pageNum; }
  bool playEnded() const { return ended_; }
  const std::shared_ptr<rt::Timer>& timer() const { return _time; }
  bool countdownAttached() const;
  // The shell's panels by instance name (gameStart_mc, help_mc, ndxz_mc, zttc_mc, gameOver_mc,
  // phb_mc, horn, exit_btn), on the display or not; any other name is looked up in the art.
  std::shared_ptr<rt::DisplayObject> panelNamed(const std::string& name) const;

 protected:
  // ---- hooks ----------------------------------------------------------------------------------
  virtual void AbstractGameInit() {}
  virtual void AbstractGameStart() {}
  virtual void AbstractGameSuspend() {}
  virtual void AbstractGameContinue() {}
  virtual void AbstractGameOver() {}
  virtual void AbstractGameAgain() {}
  virtual void AbstractGameCleared() {}

  // ---- what the shell offers ------------------------------------------------------------------
  // The countdown handler: one tick sound, djs_txt one less, AbstractGameOver at 0.
  void time(rt::Event& e);
  // The score upload; the result panel follows its reply.
  void fasong();
  virtual void onHorn(rt::Event& e);

  // A new repeating timer in `_time` with the countdown attached; an earlier one is stopped.
  void newCountdown(double delayMs = 1000);
  void attachCountdown();
  void detachCountdown();
  // The shell's listener identity of `time`, for games that detach and attach it.
  rt::Listener countdownListener() { return rt::Listener::of(this, &AbstractGame::time); }

  void setScores(unsigned s);
  // The ranking page indicator back on page 1.
  void firstRankingPage();
  std::shared_ptr<rt::TextField> text(const std::string& name) const;
  std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;

  void modExit(rt::Event& e) override;

  inline static std::string _state;
  unsigned _id = 0;
  unsigned _scores = 0;
  bool _ndxz = false;
  std::shared_ptr<rt::Timer> _time;
  std::shared_ptr<SoundUnit> _gameBackSound, _timeSound;
  std::shared_ptr<SoundUnit> _rightSound, _wrongSound, _gunSound, _clickSound;
  unsigned _page = 1;
  unsigned _pageNum = 0;

 private:
  void AbstractControl() final;
  void panelOn(const std::shared_ptr<rt::DisplayObject>& panel);
  static void panelOff(const std::shared_ptr<rt::DisplayObject>& panel);
  void startPlay();
  void leave();
  void stopCountdown();
  void releaseShell();

  void onStartMenu(rt::Event& e);
  void onHelp(rt::Event& e);
  void onDifficulty(rt::Event& e);
  void onPause(rt::Event& e);
  void onQuitDialog(rt::Event& e);
  void onResult(rt::Event& e);
  void onBoard(rt::Event& e);

  void announceResults();
  void openBoard();
  void hideRows();
  void requestPage();
  void getRankingListData();

  std::shared_ptr<rt::MovieClip> start_, help_, ndxz_, zttc_, over_, phb_, horn_, pageMc_;
  std::shared_ptr<rt::DisplayObject> pause_;
  std::shared_ptr<rt::MovieClip> results_[3];
  bool ended_ = false;
  bool suspended_ = false;
};
