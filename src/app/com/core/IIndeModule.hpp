#pragma once
// A sub-module (or a module chainer) as its owner sees it: an event dispatcher that reports
// "0x0006" (shown), "0x0008" (finished, data = its result) and "0x0007" (closed), can be run once
// more and releases its resources on request. Events carry the module itself as their target.
#include "rt/core/event.hpp"

class IIndeModule : public rt::EventDispatcher {
 public:
  // Run a finished module once more.
  virtual void again() = 0;
  // Release the module's resources; a second call does nothing.
  virtual void moduleCleared() = 0;
};
