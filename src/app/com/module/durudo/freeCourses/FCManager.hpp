#pragma once
// The teaching-only replay of one course: the course's teaching stage from the remote module
// root, then TeachingOver_ui, whose "again" replays the teaching and whose "exit" ends the
// replay (the module root set to the fixed remote one, every stage released, "0x0007"
// reported). It sends nothing to the service. No screen of this build opens it.
//
// It holds itself from construction to its end; a logout ends it too.
#include <memory>

#include "com/core/AbstractModuleManager.hpp"
#include "rt/display/display_object.hpp"

class AbstractTeaching;
class TeachingOver_ui;

class FCManager : public AbstractModuleManager, public rt::TwoPhase {
 public:
  explicit FCManager(unsigned id);
  ~FCManager() override;

  const std::shared_ptr<AbstractTeaching>& teaching() const { return teaching_; }
  const std::shared_ptr<TeachingOver_ui>& endScreen() const { return over_; }
  bool hasEnded() const { return ended_; }

 protected:
  void postConstruct() override;
  void moduleComplete(rt::Event& evt) override;
  void moduleExit(rt::Event* evt = nullptr) override;

 private:
  void onAgain(rt::Event& e);
  void onExit(rt::Event& e);
  void onLogout(rt::Event& e);
  void unhookEndScreen();

  unsigned id_;
  std::shared_ptr<AbstractTeaching> teaching_;
  std::shared_ptr<TeachingOver_ui> over_;
  std::shared_ptr<FCManager> self_;
  bool ended_ = false;
};
