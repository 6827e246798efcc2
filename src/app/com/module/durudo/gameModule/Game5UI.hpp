#pragma once
// Game 5 of the park, number blocks (id 1005): a grid of 7 x 8 blocks numbered 1 to 9 under a
// target sum drawn from the blocks left. Tapping blocks whose numbers add up exactly to the target
// clears them for 50 x n x n points; each target runs against the time bar `h_mc`, whose frame 900
// ends play, as does clearing the whole grid. No difficulty menu and no countdown: the tick loops.
#include <memory>
#include <vector>

#include "com/module/durudo/gameModule/AbstractGame.hpp"

class Block;

class Game5UI : public AbstractGame {
 public:
  static constexpr int kRows = 7;
  static constexpr int kColumns = 8;
  static constexpr int kBarEnd = 900;
  static constexpr unsigned kMaxTarget = 40;
  static constexpr unsigned kMaxSet = 5;

  explicit Game5UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~Game5UI() override;

  const std::vector<Block*>& xAry() const { return _xAry; }
  const std::vector<std::unique_ptr<Block>>& blocks() const { return blocks_; }
  unsigned target() const;

 protected:
  void AbstractAdd() override;
  void AbstractGameInit() override;
  void AbstractGameStart() override;
  void AbstractGameSuspend() override;
  void AbstractGameContinue() override;
  void AbstractGameAgain() override;
  void AbstractGameOver() override;
  void AbstractGameCleared() override;
  void modExit(rt::Event& e) override;

 private:
  void newTarget();
  void playBar();
  void onTargetReached(rt::Event& e);
  void onSetScored(rt::Event& e);
  void onBarEnd(rt::Event& e);
  void listen(bool on);

  std::vector<Block*> _xAry;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::shared_ptr<rt::MovieClip> bar_;
};
