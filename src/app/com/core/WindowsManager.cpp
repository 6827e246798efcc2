/*
 * Follows screens through the stage's added and removed events and keeps two file-level lists of
 * weak references: the GUI objects on display, and a stack of windows in order of arrival. When a
 * window joins the stack the former top gets UIYC, and when the stack shrinks the window now last
 * gets UIHF. Start must come first, since without a stage nothing is recorded.
 */
#include "com/core/WindowsManager.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "com/core/BaseGui.hpp"
#include "com/core/GUI.hpp"

namespace {

std::weak_ptr<rt::Stage> g_stage;
std::vector<std::weak_ptr<GUI>> g_screens;
std::vector<std::weak_ptr<BaseGui>> g_windows;
bool g_listening = false;

std::string classNameOf(const GUI& screen) {
  int status = 0;
  // The demangled name is allocated with malloc and belongs to the caller, hence the free below,
  // which accepts null. If demangling fails the raw type name is used.
  char* name = abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(screen).name();
  std::free(name);
  return out;
}

// Only windows with AutoWin set and a class name containing "com.module" join the stack; others
// are still tracked as screens.
bool stacks(const BaseGui& w) { return w.AutoWin && w.qualifiedClassName().find("com.module") != std::string::npos; }

void onAdded(rt::Event& e) {
  auto* target = dynamic_cast<GUI*>(e.target());
  if (!target) return;
  auto screen = std::static_pointer_cast<GUI>(target->self());
  std::fprintf(stderr, "----------添加WINGUI:%s\n", classNameOf(*screen).c_str());
  g_screens.push_back(screen);
  if (auto window = std::dynamic_pointer_cast<BaseGui>(screen); window && stacks(*window)) {
    // A window already in the stack keeps its place, and the present top is not sent UIYC a second
    // time.
    const bool stacked = std::any_of(g_windows.begin(), g_windows.end(), [&](auto& w) { return w.lock() == window; });
    if (!stacked) {
      if (!g_windows.empty()) {
        if (auto top = g_windows.back().lock()) top->UIYC();
        else std::fprintf(stderr, "UIYC不存在\n");
      }
      g_windows.push_back(window);
    }
  }
}

void onRemoved(rt::Event& e) {
  auto* target = dynamic_cast<GUI*>(e.target());
  if (!target) return;
  std::fprintf(stderr, "----------移除WINGUI%s\n", classNameOf(*target).c_str());
  // Entries whose screen has already been destroyed are swept out along with the one being
  // removed.
  std::erase_if(g_screens, [&](auto& w) { auto s = w.lock(); return !s || s.get() == target; });
  const auto before = g_windows.size();
  std::erase_if(g_windows, [&](auto& w) { auto s = w.lock(); return !s || s.get() == target; });
  // When the removal took nothing from the stack, the top window is left alone.
  if (g_windows.size() != before && !g_windows.empty()) {
    if (auto top = g_windows.back().lock()) {
      rt::Event restore("restore");
      top->UIHF(restore);
    }
  }
}

const rt::Listener& addedListener() {
  // One lasting listener serves both adding and removing, so the removal names exactly what was
  // added.
  static const rt::Listener l = rt::Listener::keyed(&g_screens, "added", onAdded);
  return l;
}
const rt::Listener& removedListener() {
  static const rt::Listener l = rt::Listener::keyed(&g_screens, "removed", onRemoved);
  return l;
}

void listen(bool on) {
  auto stage = g_stage.lock();
  // Asking for the state already in force does nothing, so the handlers are never added twice to
  // the stage.
  if (!stage || on == g_listening) return;
  g_listening = on;
  if (on) {
    stage->addEventListener(rt::events::kAdded, addedListener());
    stage->addEventListener(rt::events::kRemoved, removedListener());
  } else {
    stage->removeEventListener(rt::events::kAdded, addedListener());
    stage->removeEventListener(rt::events::kRemoved, removedListener());
  }
}

}  // namespace

void WindowsManager::Start(const std::shared_ptr<rt::Stage>& stage) {
  // Reset has to run while g_stage still names the old stage, or the handlers could not be taken
  // off it.
  Reset();
  g_stage = stage;
  listen(true);
}

std::string WindowsManager::getall() {
  // Watching is off while the screens close, so onRemoved neither edits the lists during the loop
  // nor wakes windows that are about to go.
  listen(false);
  // Strong references keep each screen alive until its turn, even if closing another one drops it.
  std::vector<std::shared_ptr<GUI>> closing;
  for (auto& w : g_screens)
    if (auto s = w.lock()) closing.push_back(s);
  std::string text;
  for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
    // Each screen has its own try, so one that throws is logged and the rest still close. Its name
    // is added before WinExit and so appears in the text either way.
    try {
      text += "[object " + classNameOf(**it) + "]";
      (*it)->WinExit();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "清理出错:%s\n", e.what());
    }
  }
  g_screens.clear();
  listen(true);
  return text;
}

void WindowsManager::Reset() {
  listen(false);
  // If the stage is already gone, listen returns early and leaves the flag set; cleared here, or
  // the next Start would add no handlers.
  g_listening = false;
  g_stage.reset();
  g_screens.clear();
  g_windows.clear();
}

std::vector<std::shared_ptr<GUI>> WindowsManager::screens() {
  std::vector<std::shared_ptr<GUI>> out;
  for (auto& w : g_screens)
    if (auto s = w.lock()) out.push_back(s);
  return out;
}

std::vector<std::shared_ptr<BaseGui>> WindowsManager::windowStack() {
  std::vector<std::shared_ptr<BaseGui>> out;
  for (auto& w : g_windows)
    if (auto s = w.lock()) out.push_back(s);
  return out;
}
