#pragma once
// The game park: one button for each of the seven arithmetic games and a way back to the course
// map. The park is the screen beneath every game it opens; a game's exit puts it back.
#include <memory>

#include "com/core/AbstractGUI.hpp"

class GameModuleUI : public AbstractGUI {
 public:
  static constexpr int kGames = 7;

  explicit GameModuleUI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);

  // The game opened last, for hosts and tests.
  const std::shared_ptr<AbstractGUI>& newModule() const { return _newModule; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void onClick(rt::Event& e);
  void open(int game);
};
