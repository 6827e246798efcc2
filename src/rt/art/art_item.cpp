/*
 * Decodes art bundles for the loader. A package file goes to finish() at once; a remote one gets
 * there from the callback of its signature request, and only when the signature fits the body.
 * finish() loads through BundleShare and sets content_ before done(""), so content() holds a null
 * pointer until the item has succeeded.
 */
#include "rt/art/art_item.hpp"

#include "rt/art/bundle_share.hpp"
#include "rt/art/class_space.hpp"
#include "rt/art/signature.hpp"
#include "rt/net/http.hpp"
#include "rt/settings.hpp"

namespace rt::art {
namespace {

class ArtItem final : public net::LoadItem {
 public:
  void decode(net::Bytes bytes, const net::ItemInfo& info, Done done) override {
    // A context of another type leaves the default, which joins the class space.
    if (auto* c = std::any_cast<ArtItemContext>(&info.context)) context_ = *c;
    address_ = info.address;
    if (info.fromPackage) {
      finish(bytes, done);
      return;
    }
    auto key = readPublicKey(Settings::global().packageDir() / kPublicKeyPackagePath);
    if (!key) {
      done("no public key to verify a remote bundle");
      return;
    }
    net::HttpRequest request;
    request.url = info.address + kSignatureSuffix;
    request.maxReplyBytes = 4096;
    net::HttpCallbacks callbacks;
    // The body moves into the callback to outlive this call. The bare this relies on the
    // destructor cancelling the request.
    callbacks.onDone = [this, body = std::move(bytes), done, publicKey = *key](net::FetchResult r) {
      http_ = 0;
      if (abandoned_) return;
      // A failed reply is turned down before its body is used as a signature.
      if (!r.ok || !verify(body, r.body, publicKey)) {
        done("bundle signature missing or wrong");
        return;
      }
      finish(body, done);
    };
    http_ = net::HttpClient::shared().start(std::move(request), std::move(callbacks));
  }

  std::any content() const override { return content_; }

  void abandon() override {
    abandoned_ = true;
    if (http_) net::HttpClient::shared().cancel(http_);
    http_ = 0;
  }

  ~ArtItem() override { abandon(); }

 private:
  void finish(const net::Bytes& bytes, const Done& done) {
    // No unscrambling step is needed here, because Bundle::load does it for scrambled files.
    auto loaded = BundleShare::global().load(address_, bytes, [this](std::span<const std::uint8_t> file) {
      auto fresh = Bundle::load(file);
      // The result points to a const bundle, but fromData() made the object itself non-const, so
      // the cast may be used to set the address.
      if (fresh) std::const_pointer_cast<Bundle>(fresh.bundle)->setAddress(address_);
      return fresh;
    });
    if (!loaded) {
      done(loaded.error.empty() ? "unreadable bundle" : loaded.error);
      return;
    }
    if (context_.intoClassSpace) ClassSpace::application().add(loaded.bundle);
    // Two items can share one bundle, yet each gets its own main clip.
    content_ = std::make_shared<LoadedArt>(LoadedArt{loaded.bundle, loaded.bundle->createMain()});
    done("");
  }

  ArtItemContext context_;
  std::string address_;
  std::shared_ptr<LoadedArt> content_;
  net::HttpClient::Id http_ = 0;
  bool abandoned_ = false;
};

}  // namespace

void registerArtItem() {
  net::ItemTypes::registerType("art", [](const net::ItemInfo&) { return std::make_unique<ArtItem>(); });
  net::ItemTypes::registerExtension(std::string(".") + kBundleExtension, "art");
}

}  // namespace rt::art
