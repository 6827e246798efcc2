#pragma once
// The loader's item class for art bundles (type "art"). The bytes may be plain or scrambled. A bundle
// from outside the package carries code: it is used only when its detached signature
// ("<address>.sig", fetched beside it) verifies with the package's public key; otherwise the item
// fails. By default a loaded bundle joins the application's class space. The same file loaded again
// from the same address while the first bundle lives gives that bundle (rt/art/bundle_share.hpp).
#include <memory>

#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/net/load_item.hpp"

namespace rt::art {

// ItemOptions::context of an art item (absent: the defaults).
struct ArtItemContext {
  bool intoClassSpace = true;
};

// The content of a loaded art item: the bundle and one instance of its main timeline. The item holds
// the bundle while its loader keeps it.
struct LoadedArt {
  BundlePtr bundle;
  std::shared_ptr<MovieClip> main;
};

// Registers "art" with the loader (idempotent). The public key is read from the package folder of
// the current settings when the first remote bundle arrives.
void registerArtItem();

}  // namespace rt::art
