#pragma once
// The one owner of open screens. A screen holds itself here while it is open: a maths screen from
// its creation (AbstractGUI::postConstruct), a start-up screen from the moment it starts to show
// (GUI::keepOpen, in Init or Show). Closing releases it: the owner lets it go at the end of the
// tick in which it closed, so a handler may close the screen it runs on, and openers may create a
// screen and forget it. releaseAll ends the run (and every test) with nothing held.
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace OpenScreens {

void holdScreen(std::shared_ptr<void> screen, const void* id);
void releaseScreen(const void* id);
bool holdsScreen(const void* id);

// Holding the same screen again holds it once.
template <class T>
void hold(const std::shared_ptr<T>& screen) {
  if (screen) holdScreen(screen, dynamic_cast<const void*>(screen.get()));
}
// Lets the screen go at the end of this tick (at once when no loop runs); unknown screens are left alone.
template <class T>
void release(const T* screen) {
  if (screen) releaseScreen(dynamic_cast<const void*>(screen));
}
template <class T>
bool holds(const T* screen) {
  return screen && holdsScreen(dynamic_cast<const void*>(screen));
}

std::size_t count();
// Lets every screen go at once, without closing them.
void releaseAll();

}  // namespace OpenScreens
