#include "com/core/OpenScreens.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "rt/core/loop.hpp"

namespace {

struct Held {
  const void* id;
  std::shared_ptr<void> screen;
};

std::vector<Held>& held() {
  // Never destroyed: screens let go after main returns would reach into torn-down statics.
  static auto* screens = new std::vector<Held>();
  return *screens;
}

}  // namespace

namespace OpenScreens {

void holdScreen(std::shared_ptr<void> screen, const void* id) {
  if (!holdsScreen(id)) held().push_back({id, std::move(screen)});
}

void releaseScreen(const void* id) {
  auto& all = held();
  auto it = std::find_if(all.begin(), all.end(), [id](const Held& h) { return h.id == id; });
  if (it == all.end()) return;
  auto screen = std::move(it->screen);
  all.erase(it);
  if (rt::Loop::hasCurrent()) rt::Loop::current().releaseLater(std::move(screen));
}

bool holdsScreen(const void* id) {
  const auto& all = held();
  return std::any_of(all.begin(), all.end(), [id](const Held& h) { return h.id == id; });
}

std::size_t count() { return held().size(); }

void releaseAll() {
  auto all = std::move(held());
  held().clear();
  all.clear();  // screens may release others while they go; those are no longer held
}

}  // namespace OpenScreens
