#pragma once
// A loaded art bundle: symbols by linkage name, each lookup a new instance, and the main clip.
// Lifetime: a bundle lives while someone holds it (a loader's item, a cache) or while any object
// made by create/createMain lives (each holds its bundle); the class space only refers to it.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/art/bundle_data.hpp"
#include "rt/art/bundle_format.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"
#include "rt/display/timeline.hpp"

namespace rt::art {

class Bundle;
using BundlePtr = std::shared_ptr<const Bundle>;

struct LoadResult {
  BundlePtr bundle;   // null on failure
  std::string error;  // why, for traces
  explicit operator bool() const { return bundle != nullptr; }
};

class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  // Reads a bundle file, scrambled or plain; never throws on bad input.
  static LoadResult load(std::span<const std::uint8_t> file, const ReadLimits& limits = {});
  // Builds a bundle from a description (the compiler's preview); pictures are decoded and checked.
  static LoadResult fromData(BundleData data, const ReadLimits& limits = {});

  double frameRate() const { return data_.frameRate; }
  const BundleData& data() const { return data_; }
  // Where the bundle came from, for traces ("" unless the loader sets it).
  const std::string& address() const { return address_; }
  void setAddress(std::string a) { address_ = std::move(a); }

  bool has(const std::string& name) const { return byName_.count(name) != 0; }
  std::optional<SymbolKind> kindOf(const std::string& name) const;
  std::vector<std::string> symbolNames() const;

  // A new instance of the named symbol, or null when this bundle does not define it.
  DisplayObjectPtr create(const std::string& name) const;
  // The same, null also when the symbol is of another kind.
  std::shared_ptr<MovieClip> createClip(const std::string& name) const;
  std::shared_ptr<SimpleButton> createButton(const std::string& name) const;
  std::shared_ptr<TextField> createText(const std::string& name) const;
  std::shared_ptr<Shape> createShape(const std::string& name) const;
  std::shared_ptr<Bitmap> createBitmap(const std::string& name) const;
  // A new instance of the bundle's root timeline.
  std::shared_ptr<MovieClip> createMain() const;
  std::shared_ptr<const SymbolFactory> factory(const std::string& name) const;

  // The bundle an object was made from by create/createMain (its own symbols' inner parts excluded).
  static BundlePtr owning(const DisplayObject* object);

  explicit Bundle(BundleData data);  // use load/fromData
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  // Bundles alive on this thread.
  static std::size_t liveCount();

 private:
  bool build(const ReadLimits& limits, std::string& error);
  DisplayObjectPtr instantiate(std::uint32_t index) const;

  BundleData data_;
  std::string address_;
  std::vector<std::shared_ptr<const SymbolFactory>> factories_;
  std::unordered_map<std::string, std::uint32_t> byName_;
};

}  // namespace rt::art
