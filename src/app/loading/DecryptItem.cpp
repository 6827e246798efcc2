/*
 * Turns fetched bytes into art for the loader. decode() passes a package file straight to
 * finish(), while a remote file waits in the callback of a second request until its signature
 * verifies. finish() unscrambles and loads the bytes through BundleShare, then fills content_
 * before it reports success with an empty message. abandon() and the callback share http_ and
 * abandoned_, so an item given up early never reaches done from a late reply.
 */
#include "loading/DecryptItem.hpp"

#include <memory>
#include <optional>
#include <string>

#include "rt/art/art_item.hpp"
#include "rt/art/bundle_share.hpp"
#include "rt/art/class_space.hpp"
#include "rt/art/signature.hpp"
#include "rt/net/http.hpp"
#include "rt/net/load_item.hpp"
#include "rt/settings.hpp"

namespace {

class DecryptLoadItem final : public rt::net::LoadItem {
 public:
  ~DecryptLoadItem() override { abandon(); }

  void decode(rt::net::Bytes bytes, const rt::net::ItemInfo& info, Done done) override {
    // The pointer form of any_cast gives null for an absent or different context, so the default
    // without the class space stands.
    if (auto* c = std::any_cast<rt::art::ArtItemContext>(&info.context)) context_ = *c;
    address_ = info.address;
    // A package file finishes inside this call, before decode() returns.
    if (info.fromPackage) {
      finish(bytes, done);
      return;
    }
    // Remote: verify the fetched file against its signature before anything reads it.
    auto key = rt::art::readPublicKey(rt::Settings::global().packageDir() / rt::art::kPublicKeyPackagePath);
    if (!key) {
      done("no public key to verify a remote bundle");
      return;
    }
    rt::net::HttpRequest request;
    request.url = info.address + rt::art::kSignatureSuffix;
    request.maxReplyBytes = 4096;
    rt::net::HttpCallbacks callbacks;
    // The callback owns the body and a copy of the key, because the locals here are gone when the
    // reply comes. It holds a bare this, which is why the destructor abandons the request.
    callbacks.onDone = [this, body = std::move(bytes), done, publicKey = *key](rt::net::FetchResult r) {
      // Cleared first, so that a later abandon() does not cancel a request that has already ended.
      http_ = 0;
      if (abandoned_) return;
      if (!r.ok || !rt::art::verify(body, r.body, publicKey)) {
        done("bundle signature missing or wrong");
        return;
      }
      finish(body, done);
    };
    http_ = rt::net::HttpClient::shared().start(std::move(request), std::move(callbacks));
  }

  std::any content() const override { return content_; }

  void abandon() override {
    abandoned_ = true;
    if (http_) rt::net::HttpClient::shared().cancel(http_);
    http_ = 0;
  }

 private:
  void finish(const rt::net::Bytes& file, const Done& done) {
    // Carries the reason out of the lambda, which can only return an empty LoadResult. It stays
    // unset when BundleShare hands back a living bundle.
    std::optional<std::string> unscrambleError;
    auto loaded = rt::art::BundleShare::global().load(address_, file, [&](std::span<const std::uint8_t> bytes) {
      // Bundle::load could unscramble too, but under its own size limit. Doing it here applies
      // maxInflated_ instead.
      auto plain = DecryptItem::unscramble(bytes);
      if (!plain.ok) {
        unscrambleError = plain.error;
        return rt::art::LoadResult{};
      }
      auto fresh = rt::art::Bundle::load(plain.data);
      if (fresh) std::const_pointer_cast<rt::art::Bundle>(fresh.bundle)->setAddress(address_);
      return fresh;
    });
    if (unscrambleError) {
      done("unscrambling failed: " + *unscrambleError);
      return;
    }
    if (!loaded) {
      done(loaded.error.empty() ? "unreadable bundle" : loaded.error);
      return;
    }
    if (context_.intoClassSpace) rt::ClassSpace::application().add(loaded.bundle);
    // The bundle may be shared with other items, but the main clip is a new instance for this one.
    content_ = std::make_shared<rt::art::LoadedArt>(rt::art::LoadedArt{loaded.bundle, loaded.bundle->createMain()});
    done("");
  }

  rt::art::ArtItemContext context_{false};  // the class space only when the loader asks for it
  std::string address_;
  std::shared_ptr<rt::art::LoadedArt> content_;
  rt::net::HttpClient::Id http_ = 0;
  bool abandoned_ = false;
};

}  // namespace

void DecryptItem::registerItem() {
  rt::net::ItemTypes::registerType(kType, [](const rt::net::ItemInfo&) { return std::make_unique<DecryptLoadItem>(); });
}

rt::art::UnscrambleResult DecryptItem::unscramble(std::span<const std::uint8_t> file) {
  return rt::art::unscrambleIfNeeded(file, maxInflated_);
}
