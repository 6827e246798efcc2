#pragma once
// The number-planet screen: four planets "btn1" to "btn4" open the four number-planet pass maps,
// with this screen's clip beneath them. It loads from the remote module root and leaves it there
// when the child goes back to the course map by "exit_btn".
//
// When the day's task starts from one of its pass maps, the map sends "clear" on this screen's
// clip: the module root goes back to the local one and the screen is abandoned like the map (the
// course controller brings the course map back at the end of the course).
#include <memory>

#include "com/core/AbstractGUI.hpp"

class MathPlanetUI : public AbstractGUI {
 public:
  explicit MathPlanetUI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);

  const std::shared_ptr<AbstractGUI>& passMap() const { return _newModule; }
  bool cleared() const { return cleared_; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  std::shared_ptr<rt::DisplayObject> lastUI() const override;

 private:
  void onClick(rt::Event& e);
  void onClear(rt::Event& e);

  bool cleared_ = false;
};
