#include "rt/art/class_space.hpp"

#include <algorithm>

namespace rt {

ClassSpace& ClassSpace::application() {
  static ClassSpace space;
  return space;
}

void ClassSpace::add(art::BundlePtr bundle) {
  if (!bundle) return;
  remove(bundle.get());
  bundles_.push_back(std::move(bundle));
}

bool ClassSpace::remove(const art::Bundle* bundle) {
  return std::erase_if(bundles_, [&](const art::BundlePtr& b) { return b.get() == bundle; }) > 0;
}

bool ClassSpace::contains(const art::Bundle* bundle) const {
  return std::any_of(bundles_.begin(), bundles_.end(), [&](const art::BundlePtr& b) { return b.get() == bundle; });
}

art::BundlePtr ClassSpace::find(const std::string& name) const {
  for (auto it = bundles_.rbegin(); it != bundles_.rend(); ++it)
    if ((*it)->has(name)) return *it;
  return nullptr;
}

DisplayObjectPtr ClassSpace::create(const std::string& name, const art::Bundle* first) const {
  if (first && first->has(name)) return first->create(name);
  auto b = find(name);
  return b ? b->create(name) : nullptr;
}

DisplayObjectPtr ClassSpace::createFor(const std::string& name, const DisplayObject* madeFrom) const {
  auto own = art::Bundle::owning(madeFrom);
  return create(name, own.get());
}

}  // namespace rt
