/*
 * Loads a list of items a few at a time and reports progress, single outcomes and the end of the
 * batch as events. An entry goes from Pending to Loading in begin(), to Decoding in onFetched()
 * and to Loaded or Failed in onDecoded() or fail(); pump() then fills the free slot and settle()
 * checks whether the run is over. Listeners may change the queue or destroy the loader, so
 * callbacks find their entry again by serial and check the shared alive_ flag before touching the
 * loader. settleGeneration_ makes end-of-run checks from an earlier run lapse.
 */
#include "rt/net/queue_loader.hpp"

#include <algorithm>
#include <iostream>

namespace rt::net {
namespace {

thread_local std::vector<QueueLoader*> g_live;

// Both tests are needed: a function further up the stack may still hold the flag after the loader
// has gone, so lock() can succeed while the value is already false.
bool isAlive(const std::weak_ptr<bool>& alive) {
  auto a = alive.lock();
  return a && *a;
}

// Decoding counts too, so an item that decodes over several ticks keeps its connection slot.
bool inFlight(ItemState s) { return s == ItemState::Loading || s == ItemState::Decoding; }

}  // namespace

QueueLoader::QueueLoader(std::string name, int connections)
    : name_(std::move(name)), connections_(std::max(1, connections)), packageDir_(Settings::global().packageDir()) {
  g_live.push_back(this);
}

// The flag is lowered first, so anything that fires during the cleanup or later sees the loader as
// gone. No event is sent for unfinished items.
QueueLoader::~QueueLoader() {
  *alive_ = false;
  for (auto& e : entries_) {
    stopFetch(*e);
    if (e->item && e->state == ItemState::Decoding) e->item->abandon();
  }
  g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
}

void QueueLoader::pauseAll() {
  // pause() runs item code through abandon(), which may destroy loaders. The copy keeps the
  // iteration valid, and the lookup skips those that have left g_live.
  auto snapshot = g_live;
  for (auto* l : snapshot)
    if (std::find(g_live.begin(), g_live.end(), l) != g_live.end()) l->pause();
}

// Refuses an empty address or one already queued. Requests are not compared, here or in the
// overload below, so the same url can be posted twice.
bool QueueLoader::add(const std::string& address, ItemOptions options) {
  if (address.empty() || isQueued(address)) return false;
  auto e = std::make_unique<Entry>();
  e->info.address = address;
  e->info.id = std::move(options.id);
  e->info.type = options.type.empty() ? ItemTypes::typeForAddress(address) : std::move(options.type);
  e->info.fromPackage = isPackageAddress(address);
  e->info.context = std::move(options.context);
  e->preventCache = options.preventCache;
  return addEntry(std::move(e));
}

bool QueueLoader::add(LoadRequest request, ItemOptions options) {
  if (request.url.empty()) return false;
  auto e = std::make_unique<Entry>();
  e->isRequest = true;
  e->info.address = request.url;
  e->info.id = std::move(options.id);
  // A request's reply is taken as text unless the caller says otherwise; the url's extension is
  // not consulted.
  e->info.type = options.type.empty() ? "text" : std::move(options.type);
  e->info.context = std::move(options.context);
  e->preventCache = options.preventCache;
  e->request = std::move(request);
  return addEntry(std::move(e));
}

// find() also compares addresses, so an id equal to another item's address is refused as well. On
// a running loader the new item may begin loading before this returns.
bool QueueLoader::addEntry(std::unique_ptr<Entry> e) {
  if (!e->info.id.empty() && find(e->info.id)) return false;  // the id would shadow another item
  if (!ItemTypes::has(e->info.type)) {
    std::cerr << "loader " << name_ << ": no item class for type \"" << e->info.type << "\"\n";
    return false;
  }
  // Serials are not reused, so a late callback for a removed item cannot hit a new one with the
  // same address.
  e->serial = nextSerial_++;
  entries_.push_back(std::move(e));
  if (running_) pump();
  return true;
}

// Ids win over addresses across the whole queue. Where several requests share a url, the one added
// first is found.
QueueLoader::Entry* QueueLoader::find(std::string_view key) const {
  if (key.empty()) return nullptr;
  for (auto& e : entries_)
    if (e->info.id == key) return e.get();
  for (auto& e : entries_)
    if (e->info.address == key) return e.get();
  return nullptr;
}

QueueLoader::Entry* QueueLoader::bySerial(uint64_t serial) const {
  for (auto& e : entries_)
    if (e->serial == serial) return e.get();
  return nullptr;
}

bool QueueLoader::isQueued(std::string_view address) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return !e->isRequest && e->info.address == address; });
}

bool QueueLoader::has(std::string_view key) const { return find(key) != nullptr; }

std::optional<ItemState> QueueLoader::state(std::string_view key) const {
  if (auto* e = find(key)) return e->state;
  return std::nullopt;
}

std::optional<ItemEvent> QueueLoader::failure(std::string_view key) const {
  auto* e = find(key);
  if (!e || e->state != ItemState::Failed) return std::nullopt;
  return e->failure;
}

std::vector<std::string> QueueLoader::keys() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e->info.id.empty() ? e->info.address : e->info.id);
  return out;
}

void QueueLoader::stopFetch(Entry& e) {
  // Zero means no transfer, as client ids start at 1.
  if (e.http) HttpClient::shared().cancel(e.http);
  e.http = 0;
  // The handle is used only while its loop is the current one. Otherwise the pointer is just
  // compared, not followed, because that loop may be gone.
  if (e.file.loop && Loop::hasCurrent() && &Loop::current() == e.file.loop) PackageReader::cancel(e.file);
  e.file = {};
}

// Destroys the entry, so the caller's pointer is dead afterwards.
void QueueLoader::drop(Entry* e) {
  stopFetch(*e);
  if (e->item && e->state == ItemState::Decoding) e->item->abandon();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [e](const auto& x) { return x.get() == e; }),
                 entries_.end());
}

bool QueueLoader::remove(std::string_view key) {
  auto* e = find(key);
  if (!e) return false;
  drop(e);
  if (running_) {
    // The removal may have freed a slot for a waiting item.
    pump();
    scheduleSettle();  // the removed item may have been the last one in flight
  }
  return true;
}

void QueueLoader::removeAll() {
  // The run under way is abandoned: nothing of it is reported any more.
  running_ = false;
  // A settle() that is already scheduled carries the old number and does nothing when it fires.
  ++settleGeneration_;
  for (auto& e : entries_) {
    stopFetch(*e);
    if (e->item && e->state == ItemState::Decoding) e->item->abandon();
  }
  entries_.clear();
}

// Zero or less keeps the current connection count. Failed items are not tried again: they stay in
// the queue and are reported again when this run settles, until they are removed.
void QueueLoader::start(int connections) {
  if (connections > 0) connections_ = connections;
  running_ = true;
  pump();
  scheduleSettle();  // an empty or finished batch completes from the loop, never in here
}

// Puts unfinished items back to Pending, so the next start() fetches them from the beginning.
// Loaded and failed items keep their state.
void QueueLoader::pause() {
  running_ = false;
  ++settleGeneration_;
  for (auto& e : entries_) {
    if (!inFlight(e->state)) continue;
    stopFetch(*e);
    if (e->item) e->item->abandon();
    e->item.reset();
    e->state = ItemState::Pending;
    e->bytesLoaded = 0;
    e->bytesTotal = -1;
  }
}

// Starts waiting items in the order they were added while slots are free. With 2 connections and 5
// new items, the first two begin now and the third when one of those is finished.
void QueueLoader::pump() {
  if (!running_) return;
  int busy = 0;
  for (auto& e : entries_)
    if (inFlight(e->state)) ++busy;
  // Index-based: begin() never dispatches, but keep clear of iterator invalidation anyway.
  for (size_t i = 0; i < entries_.size() && busy < connections_; ++i) {
    if (entries_[i]->state != ItemState::Pending) continue;
    begin(*entries_[i]);
    ++busy;
  }
}

void QueueLoader::begin(Entry& e) {
  e.state = ItemState::Loading;
  e.bytesLoaded = 0;
  e.bytesTotal = -1;
  // Callbacks carry the serial instead of a pointer, because the entry may be removed before they
  // run.
  const uint64_t serial = e.serial;
  std::weak_ptr<bool> alive = alive_;
  auto onDone = [this, alive, serial](FetchResult r) {
    if (!isAlive(alive)) return;
    onFetched(serial, std::move(r));
  };
  if (!e.isRequest && !isRemoteAddress(e.info.address)) {
    // Package files, and anything else that is no http(s) address (which fails as a bad address).
    e.file = PackageReader::read(e.info.address, packageDir_, limits_.maxReplyBytes, onDone);
    return;
  }
  HttpRequest req;
  if (e.isRequest) {
    req.url = e.request.url;
    req.method = e.request.method;
    req.body = e.request.body;
    req.contentType = e.request.contentType;
    req.headers = e.request.headers;
  } else {
    req.url = e.info.address;
  }
  if (e.preventCache) {
    req.headers.push_back("Cache-Control: no-cache");
    req.headers.push_back("Pragma: no-cache");
  }
  req.connectTimeoutMs = limits_.connectTimeoutMs;
  req.totalTimeoutMs = limits_.totalTimeoutMs;
  req.maxReplyBytes = limits_.maxReplyBytes;
  HttpCallbacks cb;
  cb.onDone = onDone;
  cb.onProgress = [this, alive, serial](int64_t loaded, int64_t total) {
    if (!isAlive(alive)) return;
    auto* en = bySerial(serial);
    // Cuts off reports for an entry that has been removed or is no longer loading.
    if (!en || en->state != ItemState::Loading) return;
    en->bytesLoaded = loaded;
    en->bytesTotal = total;
    emit(kProgress, progress());
  };
  cb.onStatus = [this, alive, serial](int status) {
    if (!isAlive(alive)) return;
    auto* en = bySerial(serial);
    if (!en || en->state != ItemState::Loading) return;
    ItemEvent ev = eventOf(*en);
    ev.status = status;
    emit(kHttpStatus, ev);
  };
  // start() does not call back from inside, so the id is stored before onFetched() clears it. The
  // other way round, a finished transfer's id would stay behind.
  e.http = HttpClient::shared().start(std::move(req), std::move(cb));
}

ItemEvent QueueLoader::eventOf(const Entry& e) const {
  ItemEvent ev;
  ev.id = e.info.id;
  ev.address = e.info.address;
  ev.type = e.info.type;
  return ev;
}

void QueueLoader::onFetched(uint64_t serial, FetchResult r) {
  auto* e = bySerial(serial);
  if (!e || e->state != ItemState::Loading) return;  // abandoned: the late reply is dropped
  e->http = 0;
  e->file = {};
  // Holds the flag itself, so it can still be read after a listener has destroyed the loader.
  auto keep = alive_;
  if (!r.ok) {
    // The listener may remove the entry, so e must not be used after this call.
    fail(*e, r.error, r.status, r.message);
    if (!*keep) return;
    pump();
    settle();
    return;
  }
  // The real size replaces the announced one, so the item counts as fully loaded in progress().
  e->bytesLoaded = e->bytesTotal = static_cast<int64_t>(r.body.size());
  // Set before the item is made, because onDecoded() ignores entries in any other state.
  e->state = ItemState::Decoding;
  e->item = ItemTypes::make(e->info);
  // addEntry() checked the type, but it may have been unregistered since.
  if (!e->item) {
    onDecoded(serial, "no item class for type \"" + e->info.type + "\"");
    return;
  }
  // The item may finish inside decode() or later. Either way the outcome is handled outside the
  // item's own code, because listeners may drop the item (and so destroy it) on completion.
  std::weak_ptr<bool> alive = alive_;
  // Records whether decode() is still on the stack. A result that comes in during the call is
  // parked in early and handled after it returns; a later one is deferred to the loop. A repeated
  // call is ignored.
  struct Call {
    bool inside = true, called = false;
    std::optional<std::string> early;
  };
  auto call = std::make_shared<Call>();
  LoadItem* item = e->item.get();
  // A copy, so the reference stays valid if the entry goes away during decode(). It ends with this
  // function, so an item that finishes later must not keep the reference.
  const ItemInfo info = e->info;
  item->decode(std::move(r.body), info, [this, alive, serial, call, item](const std::string& error) {
    if (call->called) return;
    call->called = true;
    if (call->inside) {
      call->early = error;
      return;
    }
    Loop::current().defer([this, alive, serial, item, error] {
      if (!isAlive(alive)) return;
      auto* en = bySerial(serial);
      // The serial alone is not enough: after pause() and start() the entry keeps its serial but
      // has a new item, and the old item's result must not be credited to it.
      if (!en || en->item.get() != item) return;
      onDecoded(serial, error);
    });
  });
  call->inside = false;
  if (call->early) onDecoded(serial, *call->early);
}

void QueueLoader::onDecoded(uint64_t serial, const std::string& error) {
  auto* e = bySerial(serial);
  if (!e || e->state != ItemState::Decoding) return;
  auto keep = alive_;
  if (!error.empty()) {
    // Dropped first, so a listener finds no content for the failed item.
    e->item.reset();
    fail(*e, FetchError::Content, 0, error);
  } else {
    e->state = ItemState::Loaded;
    // Built before the first emit, since a listener may remove the entry. The state is already
    // Loaded, so the progress event counts this item.
    ItemEvent ev = eventOf(*e);
    if (!emit(kProgress, progress())) return;
    if (!emit(kItemComplete, ev)) return;
  }
  if (!*keep) return;
  pump();
  settle();
}

// Stores the failure before sending it, so failure() works inside the listener and settle() can
// list it later. With its bytes zeroed, the item adds nothing to the totals.
void QueueLoader::fail(Entry& e, FetchError error, int status, std::string message) {
  e.state = ItemState::Failed;
  e.bytesLoaded = 0;
  e.bytesTotal = -1;
  e.failure = eventOf(e);
  e.failure.error = error;
  e.failure.status = status;
  e.failure.message = std::move(message);
  emit(kItemError, e.failure);
}

void QueueLoader::scheduleSettle() {
  if (!running_) return;
  std::weak_ptr<bool> alive = alive_;
  // Say start() schedules under generation 4, pause() raises it to 5 and another start() schedules
  // again: the first callback sees 4 against 5 and returns, and the second one settles.
  const uint64_t generation = settleGeneration_;
  Loop& loop = Loop::current();
  loop.schedule(loop.nowMs(), [this, alive, generation] {
    if (!isAlive(alive) || generation != settleGeneration_) return;
    settle();
  });
}

// Ends the run if no item is waiting or in flight. An empty queue counts as complete. Failures
// left over from earlier runs are included.
void QueueLoader::settle() {
  if (!running_) return;
  std::vector<ItemEvent> failed;
  for (auto& e : entries_) {
    if (e->state == ItemState::Pending || inFlight(e->state)) return;
    if (e->state == ItemState::Failed) failed.push_back(e->failure);
  }
  // The run is closed before the event goes out, so a listener can add items and call start()
  // again without having its new run switched off here.
  running_ = false;
  ++settleGeneration_;
  if (failed.empty()) emit(kComplete, progress());
  else emit(kError, std::move(failed));
}

// Returns false when a listener destroyed the loader. The caller must then return without touching
// any member.
bool QueueLoader::emit(const std::string& type, std::any data) {
  auto keep = alive_;
  Event ev(type);
  ev.data = std::move(data);
  dispatchEvent(ev);
  return *keep;
}

LoaderProgress QueueLoader::progress() const {
  LoaderProgress p;
  for (auto& e : entries_) {
    p.bytesLoaded += e->bytesLoaded;
    // An item of unknown size adds what it has received so far. One at 300 of 1000 bytes and one
    // at 200 of unknown size give 500 of 1200, so the total can grow during a run.
    p.bytesTotal += e->bytesTotal >= 0 ? std::max(e->bytesTotal, e->bytesLoaded) : e->bytesLoaded;
    if (e->state == ItemState::Loaded) ++p.itemsLoaded;
  }
  p.itemsTotal = static_cast<int>(entries_.size());
  return p;
}

// Gives an empty any for an item that is not loaded. With remove set, the entry is dropped
// whatever its state; the content is fetched first, so a shared pointer in it survives.
std::any QueueLoader::getAny(std::string_view key, bool remove) {
  auto* e = find(key);
  if (!e) return {};
  std::any out;
  if (e->state == ItemState::Loaded && e->item) out = e->item->content();
  if (remove) drop(e);
  return out;
}

std::shared_ptr<pugi::xml_document> QueueLoader::getXml(std::string_view key, bool remove) {
  return getContent<pugi::xml_document>(key, remove);
}

std::optional<std::string> QueueLoader::getText(std::string_view key, bool remove) {
  auto* e = find(key);
  if (!e) return std::nullopt;
  std::optional<std::string> out;
  if (e->state == ItemState::Loaded && e->item) {
    std::any a = e->item->content();
    // Items whose content is not a string, such as XML, fall back to their raw bytes. Without
    // those the result is nullopt.
    if (auto* s = std::any_cast<std::shared_ptr<std::string>>(&a); s && *s) out = **s;
    else if (const Bytes* b = e->item->bytes()) out = toText(*b);
  }
  if (remove) drop(e);
  return out;
}

std::shared_ptr<const Bytes> QueueLoader::getBytes(std::string_view key, bool remove) {
  auto* e = find(key);
  if (!e) return nullptr;
  std::shared_ptr<const Bytes> out;
  if (e->state == ItemState::Loaded && e->item) {
    std::any a = e->item->content();
    // A binary item shares its buffer. For other classes the bytes are copied, because the raw
    // pointer belongs to the item, which the drop below may destroy.
    if (auto* b = std::any_cast<std::shared_ptr<Bytes>>(&a); b && *b) out = *b;
    else if (const Bytes* raw = e->item->bytes()) out = std::make_shared<const Bytes>(*raw);
  }
  if (remove) drop(e);
  return out;
}

}  // namespace rt::net
