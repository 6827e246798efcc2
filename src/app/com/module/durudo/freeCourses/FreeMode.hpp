#pragma once
// A replay of one course in free mode, for every screen that offers one (the free course choice,
// the homework run). The screen that starts a replay:
//
//   auto signal = FreeMode::begin(course);          // free mode on, i = course, zi = the old i
//   addEvent(signal, UIEvent::MODULE_EXIT, ...);    // the replay's end, however it ends
//   FreeMode::run();                                // the course controller takes over
//   ...
//   // on "0x0007": removeEvent(signal, ...), then
//   FreeMode::end(*writer_);                        // i, j back; the service told the same
//
// The controller saves zj, starts the course at stage 1, sends no learning state, and clears
// isFree before its end signal, also when the child leaves a stage early. A logout ends the run
// without the signal; the next login sets the learning state anew.
#include <memory>
#include <optional>
#include <utility>

#include "rt/core/event.hpp"

class ResourceLoader;

struct FreeMode {
  FreeMode() = delete;

  // Free mode on for `course`; the end signal is a fresh GlobalData::mcFree, returned here so
  // the caller can listen before the run starts (a run that cannot start ends at once).
  static std::shared_ptr<rt::EventDispatcher> begin(unsigned course);
  static void run();

  // After the end signal: i and j back from zi and zj, the signal dropped, and the restored
  // state sent to the service on `writer` (see serviceState).
  static void end(ResourceLoader& writer);

  // The learning state the service holds for what the client holds after a replay, or none when
  // there is nothing it could hold. The client keeps two codes of its own: stage 6 (the day's
  // course finished, closing animation next), which the service holds as 8 (course 101: 9), and
  // course 102 (all learnt), which it holds as course 101 at 9.
  static std::optional<std::pair<unsigned, unsigned>> serviceState(unsigned i, unsigned j);

  // A loader for the write: sent at once, no progress clip, no reply check. Nothing waits for the
  // reply: a refused write changes nothing stored and must not stop the screen.
  static std::shared_ptr<ResourceLoader> makeWriter();
};
