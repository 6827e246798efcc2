#pragma once
// The fact-table chooser: opens the addition, subtraction, multiplication and division tables,
// each with the chooser's clip beneath it.
#include <memory>

#include "com/core/AbstractGUI.hpp"

class KouJueUI : public AbstractGUI {
 public:
  explicit KouJueUI(std::shared_ptr<rt::DisplayObject> lastUI);
  ~KouJueUI() override;

  const std::shared_ptr<AbstractGUI>& table() const { return _newModule; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void onClick(rt::Event& e);
};
