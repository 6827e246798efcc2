#pragma once
// The application's class space: bundles loaded into it make their symbols visible by name to
// every lookup. Later bundles shadow earlier ones; a lookup through a given bundle finds its own
// symbols first. The space does not keep a bundle: it leaves when its last user lets it go (the
// loader that loaded it, a cache, the objects made from it), so closed screens take theirs along.
#include <memory>
#include <string>
#include <vector>

#include "rt/art/bundle.hpp"

namespace rt {

class ClassSpace {
 public:
  // The one the application loads its bundles into.
  static ClassSpace& application();

  // Adding a bundle again moves it to the front.
  void add(const art::BundlePtr& bundle);
  bool remove(const art::Bundle* bundle);
  void clear() { bundles_.clear(); }
  // The bundles in the space that are still alive.
  std::size_t size() const;
  bool contains(const art::Bundle* bundle) const;

  // The most recently loaded bundle defining the name, or null.
  art::BundlePtr find(const std::string& name) const;
  // A new instance: from `first` when it defines the name, else from the space; null when unknown.
  DisplayObjectPtr create(const std::string& name, const art::Bundle* first = nullptr) const;
  template <class T>
  std::shared_ptr<T> createAs(const std::string& name, const art::Bundle* first = nullptr) const {
    return std::dynamic_pointer_cast<T>(create(name, first));
  }
  // Lookup in the space of an object's own bundle (the one that made it), then everywhere.
  DisplayObjectPtr createFor(const std::string& name, const DisplayObject* madeFrom) const;

 private:
  void sweep() const;

  mutable std::vector<std::weak_ptr<const art::Bundle>> bundles_;  // newest last
};

}  // namespace rt
