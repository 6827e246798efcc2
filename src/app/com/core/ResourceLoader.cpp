/*
 * Runs batches of downloads through one queue and shows their progress on a clip. Each accepted
 * add records an info text and counts towards the batch; start attaches the listeners, and the
 * queue's events then lead to showCounts, onItemError or endBatch. Loaded items stay in the queue
 * across batches until a getter or removeAll takes them out, so baseCount_ holds how many precede
 * the current batch and has to follow each removal. Requests booked in book_ have their replies
 * checked before the callback runs.
 */
#include "com/core/ResourceLoader.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "com/core/CoreHooks.hpp"
#include "com/data/CheckXml.hpp"
#include "com/data/GlobalData.hpp"
#include "loading/DecryptItem.hpp"
#include "rt/art/art_item.hpp"
#include "rt/art/bundle.hpp"
#include "rt/audio/sound.hpp"
#include "rt/audio/sound_item.hpp"
#include "rt/media/image_codec.hpp"
#include "rt/net/address.hpp"
#include "rt/settings.hpp"

namespace {

// The static flag makes the first loader built register the item kinds, and later ones skip it.
void registerItemKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  rt::art::registerArtItem();
  rt::registerSoundItem();
  DecryptItem::registerItem();
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can give for UTF-8 bytes.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The maths art's progress clip, read from the package once. Without the file a bare clip with
// the same four children stands in, so loading still works (and shows its failure text).
std::shared_ptr<rt::MovieClip> makeProgressClip() {
  static rt::art::BundlePtr bundle;
  static bool tried = false;
  if (!tried) {
    tried = true;
    auto file = rt::net::PackageReader::readNow(ResourceLoader::kProgressArt, rt::Settings::global().packageDir(),
                                                4u << 20);
    if (file.ok) {
      if (auto loaded = rt::art::Bundle::load(file.body)) bundle = loaded.bundle;
    }
    if (!bundle) std::fprintf(stderr, "maths progress art missing: %s\n", ResourceLoader::kProgressArt);
  }
  if (bundle)
    if (auto pb = bundle->createClip("PB")) return pb;
  auto pb = rt::make<rt::MovieClip>();
  auto bar = rt::make<rt::Shape>();
  bar->setName("progressBar");
  pb->addChild(bar);
  for (const char* name : {"tip", "perCent", "loadNum"}) {
    auto field = rt::make<rt::TextField>();
    field->setName(name);
    pb->addChild(field);
  }
  return pb;
}

}  // namespace

ResourceLoader::ResourceLoader(Callback c, std::string name)
    : queue_(std::make_shared<rt::net::QueueLoader>(std::move(name), 1)), callback_(std::move(c)) {
  registerItemKinds();
  queue_->setPackageDir(rt::Settings::global().packageDir());
  pb_ = makeProgressClip();
}

ResourceLoader::~ResourceLoader() {
  // Revoked first, so an endBatch still on the stack sees its watch expire and returns without
  // touching members.
  guard_.revoke();
  listen(false);
  showProgress(false);
}

// Tests the very end of the whole address, so a query after the extension makes it false. The dot
// is not part of the test.
bool ResourceLoader::endsInArtExtension(const std::string& url) {
  const std::string ext = rt::art::kBundleExtension;
  return url.size() >= ext.size() && lower(url.substr(url.size() - ext.size())) == ext;
}

// Cuts the address at the first '?' and tests what is left, dot included, so an address with a
// query can pass as well. Without a '?', find gives npos and substr keeps the whole string.
bool ResourceLoader::isArtAddressWithoutQuery(const std::string& url) {
  const std::string path = lower(url.substr(0, url.find('?')));
  const std::string ext = std::string(".") + rt::art::kBundleExtension;
  return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

void ResourceLoader::add(const std::string& url, rt::net::ItemOptions obj, const std::string& info, bool,
                         bool decryptSWF) {
  // Replaces any type the caller put in obj.
  if (decryptSWF && endsInArtExtension(url)) obj.type = DecryptItem::kType;
  if (isArtAddressWithoutQuery(url)) obj.context = rt::art::ArtItemContext{true};
  queueItem(queue_->add(url, std::move(obj)), info);
}

void ResourceLoader::add(const UrlRequest& url, rt::net::ItemOptions obj, const std::string& info, bool, bool) {
  // Booking happens in this overload alone; an item added by plain address is not reply-checked,
  // whatever its type.
  const bool booked = obj.type == "xml";
  if (booked) {
    // The number is the book's current length, so the first booked request of a batch without an
    // id becomes "$notIdXml0". The prefix later tells checkReplies and onItemError that the id was
    // made up here.
    if (obj.id.empty()) obj.id = kNotIdPrefix + std::to_string(book_.size());
    book_.push_back(obj.id);
  }
  rt::net::LoadRequest request;
  request.url = url.url;
  request.method = url.method;
  request.body = url.body.value_or("");
  // A POST without a body goes out as a GET; one with an empty body stays a POST.
  if (!url.body && request.method == "POST") request.method = "GET";
  const bool ok = queue_->add(std::move(request), std::move(obj));
  // A refused item must leave the book again, or checkReplies would look for a reply that was
  // never requested.
  if (!ok && booked) book_.pop_back();
  queueItem(ok, info);
}

// texts_ and batchAdded_ grow together and for accepted items alone, so an item's position in the
// batch is also the index of its text.
void ResourceLoader::queueItem(bool ok, const std::string& info) {
  if (!ok) {
    std::fprintf(stderr, "resource loader: item refused (already queued or id in use)\n");
    return;
  }
  texts_.push_back(info);
  ++batchAdded_;
}

void ResourceLoader::start(bool showPB) {
  failed_ = false;
  if (auto bar = pb_->getChildByName("progressBar")) bar->setScaleX(0);
  setText("tip", "");
  setText("perCent", "0%");
  setText("loadNum", "0/0");
  if (showPB) showProgress(true);
  listen(true);
  queue_->start();
  // The queue reports when bytes or items arrive; the first item is "1/m" from the start.
  if (batchAdded_ > 0) showCounts(queue_->progress());
}

// Adding and removing use the same three pairs of object and method, so what one call attaches the
// other can detach.
void ResourceLoader::listen(bool on) {
  using Q = rt::net::QueueLoader;
  auto progress = rt::Listener::of(this, &ResourceLoader::onProgress);
  auto error = rt::Listener::of(this, &ResourceLoader::onItemError);
  auto complete = rt::Listener::of(this, &ResourceLoader::onQueueComplete);
  if (on) {
    queue_->addEventListener(Q::kProgress, progress);
    queue_->addEventListener(Q::kItemError, error);
    queue_->addEventListener(Q::kComplete, complete);
  } else {
    queue_->removeEventListener(Q::kProgress, progress);
    queue_->removeEventListener(Q::kItemError, error);
    queue_->removeEventListener(Q::kComplete, complete);
  }
  listening_ = on;
}

void ResourceLoader::showProgress(bool on) {
  if (on) {
    // Without a main UI the clip stays off screen, but its texts and bar are still updated.
    if (GlobalData::mainUI) GlobalData::mainUI->addChild(pb_);
  } else if (pb_ && pb_->parent()) {
    pb_->parent()->removeChild(pb_.get());
  }
}

void ResourceLoader::setText(const char* name, const std::string& text) {
  if (auto field = pb_->getChild<rt::TextField>(name)) field->setText(text);
}

void ResourceLoader::onProgress(rt::Event& e) {
  if (auto* p = e.dataAs<rt::net::LoaderProgress>()) showCounts(*p);
}

void ResourceLoader::showCounts(const rt::net::LoaderProgress& progress) {
  const auto* p = &progress;
  // While no sizes are known the total is 0, and the ratio stays 0 instead of dividing by it.
  const double ratio = p->bytesTotal > 0 ? static_cast<double>(p->bytesLoaded) / static_cast<double>(p->bytesTotal) : 0;
  if (auto bar = pb_->getChildByName("progressBar")) bar->setScaleX(ratio);
  setText("perCent", std::to_string(static_cast<long long>(ratio * 100)) + "%");
  // The queue counts items of earlier batches too, so they are subtracted. With a base of 3, 5
  // items in total and 3 loaded, the counter reads "1/2" and texts_[0] is shown. With all 5
  // loaded, current is capped at 2, and index 2 lies past the texts, so the last tip stays.
  const long base = static_cast<long>(baseCount_);
  const long total = p->itemsTotal - base;
  const long current = std::min<long>(p->itemsLoaded + 1 - base, total);
  setText("loadNum", std::to_string(current) + "/" + std::to_string(total));
  const long index = p->itemsLoaded - base;
  if (index >= 0 && index < static_cast<long>(texts_.size())) setText("tip", texts_[static_cast<std::size_t>(index)]);
}

void ResourceLoader::onItemError(rt::Event& e) {
  // Detached before the clean-up, so the removals below cannot come back as progress or
  // completion.
  listen(false);
  failed_ = true;
  if (auto tip = pb_->getChild<rt::TextField>("tip")) {
    auto format = tip->defaultTextFormat();
    format.color = kFailColor;
    tip->setDefaultTextFormat(format);
    tip->setText(kFailText);
    rt::TextFormatPatch red;
    red.color = kFailColor;
    tip->setTextFormat(red);
  }
  if (auto* item = e.dataAs<rt::net::ItemEvent>())
    std::fprintf(stderr, "resource loader: %s failed: %s\n", item->address.c_str(), item->message.c_str());
  // The batch is over for good: nothing of it may leak into the next one (its replies, the items
  // still waiting, the failed item that would fail every later batch of the queue).
  for (const auto& id : book_)
    if (id.rfind(kNotIdPrefix, 0) == 0) queue_->remove(id);
  book_.clear();
  texts_.clear();
  for (const auto& key : queue_->keys()) {
    auto state = queue_->state(key);
    if (state && *state != rt::net::ItemState::Loaded) queue_->remove(key);
  }
  // What is left is loaded and belongs to no batch, so it becomes the base the next batch counts
  // from.
  baseCount_ = queue_->size();
  batchAdded_ = 0;
  // Sent last, when the book, texts and counters already describe an idle loader.
  sender_->dispatch(BATCH_FAILED);
}

void ResourceLoader::onQueueComplete(rt::Event&) {
  // Ignores a completion that still arrives after an item of the batch failed.
  if (failed_) return;
  endBatch();
}

void ResourceLoader::endBatch() {
  // Listeners and the callback may destroy the loader; the watch expires then, and no member may
  // be used after that.
  const auto alive = guard_.watch();
  sender_->dispatch(COMPLETE);
  if (alive.expired()) return;
  // The counters are settled before checkReplies, whose removals lower baseCount_. Listening stops
  // before the callback, because a callback that starts another batch attaches the listeners
  // again.
  baseCount_ += batchAdded_;
  batchAdded_ = 0;
  texts_.clear();
  listen(false);
  const bool passed = checkReplies();
  if (passed && callback_) {
    auto callback = callback_;  // the callback may replace itself or drop the loader
    callback();
    if (alive.expired()) return;
  }
  showProgress(false);
  if (!passed) sender_->dispatch(BATCH_FAILED);
}

bool ResourceLoader::checkReplies() {
  // Taken out of the member first, so requests booked while the error popup opens go into a fresh
  // book.
  auto book = std::move(book_);
  book_.clear();
  bool passed = true;
  for (const auto& id : book) {
    const bool unnamed = id.rfind(kNotIdPrefix, 0) == 0;
    if (!passed) {
      // After a stopping reply the rest is not examined, but replies with made-up ids are still
      // removed, since no caller knows their ids.
      if (unnamed) getXML(id, true);
      continue;
    }
    auto reply = getXML(id, unnamed);
    // Comes after getXML, so replies with made-up ids leave the queue even when checking is
    // switched off.
    if (!checkOn_ || !reply) continue;
    if (replyStopsBatch(*reply)) {
      passed = false;
      CoreHooks::call(CoreHooks::showReplyError);
    }
  }
  return passed;
}

// The counters, texts and booked ids all refer to queued items, so they are emptied together with
// the queue.
void ResourceLoader::removeAll() {
  queue_->removeAll();
  baseCount_ = 0;
  batchAdded_ = 0;
  texts_.clear();
  book_.clear();
  if (listening_) listen(false);
  // Also after a failed batch: its red text goes with the items it was about.
  showProgress(false);
}

// ---- getters ------------------------------------------------------------------------------------

namespace {
template <class Get>
auto take(rt::net::QueueLoader& queue, std::size_t& base, const std::string& key, bool clearMemory, Get get) {
  // The base drops only if the getter really took the item out: present before, gone after. A
  // missing key or an item left in place changes nothing, and the test for zero keeps the unsigned
  // count from wrapping.
  const bool present = queue.has(key);
  auto value = get(queue, key, clearMemory);
  if (clearMemory && present && !queue.has(key) && base > 0) --base;
  return value;
}
}  // namespace

std::shared_ptr<rt::MovieClip> ResourceLoader::getMovieClip(const std::string& key, bool clearMemory) {
  return take(*queue_, baseCount_, key, clearMemory, [](auto& q, auto& k, bool r) -> std::shared_ptr<rt::MovieClip> {
    auto art = q.template getContent<rt::art::LoadedArt>(k, r);
    return art ? art->main : nullptr;
  });
}

std::shared_ptr<rt::Sound> ResourceLoader::getSound(const std::string& key, bool clearMemory) {
  return take(*queue_, baseCount_, key, clearMemory,
              [](auto& q, auto& k, bool r) { return q.template getContent<rt::Sound>(k, r); });
}

std::shared_ptr<const rt::PixelBuffer> ResourceLoader::getBitmap(const std::string& key, bool clearMemory) {
  return take(*queue_, baseCount_, key, clearMemory,
              [](auto& q, auto& k, bool r) -> std::shared_ptr<const rt::PixelBuffer> {
                // Read without removal first, because the content may turn out to be neither pixel
                // type and the raw bytes are then still needed. std::any matches exact types, so
                // the const and non-const pointers are tried separately. The local copy shares
                // ownership, which keeps the pixels alive after the item is removed.
                std::any content = q.getAny(k, false);
                if (auto* pixels = std::any_cast<std::shared_ptr<rt::PixelBuffer>>(&content)) {
                  if (r) q.remove(k);
                  return *pixels;
                }
                if (auto* pixels = std::any_cast<std::shared_ptr<const rt::PixelBuffer>>(&content)) {
                  if (r) q.remove(k);
                  return *pixels;
                }
                // Content that is not pixels yet is decoded on each call, giving a new buffer each
                // time; missing bytes or a failed decode give null.
                auto bytes = q.getBytes(k, r);
                if (!bytes) return nullptr;
                auto image = rt::decodeImage(*bytes);
                if (!image.ok()) return nullptr;
                return std::make_shared<const rt::PixelBuffer>(std::move(image.pixels));
              });
}

std::shared_ptr<pugi::xml_document> ResourceLoader::getXML(const std::string& key, bool clearMemory) {
  return take(*queue_, baseCount_, key, clearMemory, [](auto& q, auto& k, bool r) { return q.getXml(k, r); });
}

std::optional<std::string> ResourceLoader::getText(const std::string& key, bool clearMemory) {
  return take(*queue_, baseCount_, key, clearMemory, [](auto& q, auto& k, bool r) { return q.getText(k, r); });
}
