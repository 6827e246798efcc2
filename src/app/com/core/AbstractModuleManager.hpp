#pragma once
// Chains sub-modules without art of its own (the course controller is one): registers them, reacts
// to their events and releases them all together, once.
//
// A registered module's "0x0006" removes the background snapshot, "0x0008" calls moduleComplete,
// "0x0007" calls moduleExit. The chainer reports "0x0007" itself from moduleExit.
#include <any>
#include <memory>
#include <vector>

#include "com/core/AbstractEventManager.hpp"
#include "com/core/IIndeModule.hpp"
#include "com/event/UIEvent.hpp"

class AbstractModuleManager : public AbstractEventManager,
                              public IIndeModule,
                              public std::enable_shared_from_this<AbstractModuleManager> {
 public:
  AbstractModuleManager() = default;
  ~AbstractModuleManager() override;

  // Calls again on firstObj, which the base does not have: throws "子类需重写".
  void again() override;
  // Releases everything, once: clear(), listeners, snapshot, every module's moduleCleared.
  void moduleCleared() override;

  bool isCleared() const { return cleared_; }
  const std::vector<std::shared_ptr<IIndeModule>>& modules() const { return modules_; }

  // Registers a module (or another chainer) once.
  void addModuleEvents(const std::shared_ptr<IIndeModule>& obj);

 protected:
  // Releases everything through clear2() and reports nothing.
  virtual void moduleExit2();
  // A registered module's "0x0008": the base throws "子类需重写".
  virtual void moduleComplete(rt::Event& evt);
  virtual std::shared_ptr<IIndeModule> firstObj() const;
  virtual std::any overData() { return {}; }
  virtual void clear() {}
  virtual void clear2() {}
  // Releases everything and reports "0x0007" (each call reports).
  virtual void moduleExit(rt::Event* evt = nullptr);
  // Reports "0x0008" with overData().
  void complete();

 private:
  void release(bool viaClear2);
  void onModuleIntoStage(rt::Event& e);
  void onModuleComplete(rt::Event& e);
  void onModuleExit(rt::Event& e);

  bool cleared_ = false;
  std::vector<std::shared_ptr<IIndeModule>> modules_;
};
