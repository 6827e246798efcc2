/*
 * Keeps an ordered list of weak references to bundles and resolves symbol names by walking it from
 * newest to oldest. Lookups skip expired references; adding, removing and counting erase them.
 */
#include "rt/art/class_space.hpp"

#include <algorithm>

namespace rt {

ClassSpace& ClassSpace::application() {
  static ClassSpace space;
  return space;
}

void ClassSpace::add(const art::BundlePtr& bundle) {
  if (!bundle) return;
  // Removing first keeps one entry per bundle: adding A, B, A leaves B, A, and A's symbols win.
  remove(bundle.get());
  bundles_.push_back(bundle);
}

void ClassSpace::sweep() const {
  std::erase_if(bundles_, [](const std::weak_ptr<const art::Bundle>& b) { return b.expired(); });
}

bool ClassSpace::remove(const art::Bundle* bundle) {
  // Expired entries lock to null, so without this sweep a null argument would match them.
  sweep();
  return std::erase_if(bundles_, [&](const std::weak_ptr<const art::Bundle>& b) { return b.lock().get() == bundle; }) > 0;
}

std::size_t ClassSpace::size() const {
  sweep();
  return bundles_.size();
}

bool ClassSpace::contains(const art::Bundle* bundle) const {
  return std::any_of(bundles_.begin(), bundles_.end(), [&](const std::weak_ptr<const art::Bundle>& b) {
    auto live = b.lock();
    return live && live.get() == bundle;
  });
}

art::BundlePtr ClassSpace::find(const std::string& name) const {
  for (auto it = bundles_.rbegin(); it != bundles_.rend(); ++it)
    if (auto b = it->lock(); b && b->has(name)) return b;
  return nullptr;
}

DisplayObjectPtr ClassSpace::create(const std::string& name, const art::Bundle* first) const {
  if (first && first->has(name)) return first->create(name);
  auto b = find(name);
  return b ? b->create(name) : nullptr;
}

DisplayObjectPtr ClassSpace::createFor(const std::string& name, const DisplayObject* madeFrom) const {
  // Holding `own` keeps the bundle alive while create uses the raw pointer.
  auto own = art::Bundle::owning(madeFrom);
  return create(name, own.get());
}

}  // namespace rt
