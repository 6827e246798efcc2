#pragma once
// The queued multi-item loader.
//
// Items are added by address (a package address, see net/address.hpp, or an http(s) address) or by
// request (url, method, body, content type), each with an id, a type and a cache flag, and are
// fetched by a chosen number of parallel connections, starting strictly in the order of adding
// (with one connection they load one after another). The fetched bytes go to the item class of the
// item's type (rt::net::ItemTypes), which makes the content the typed getters return.
//
// Events, dispatched on the loader (payload in Event::data):
//   kProgress     "progress"      LoaderProgress: bytes and items over the whole queue
//   kHttpStatus   "httpStatus"    ItemEvent with the status, when an item's status line arrives
//   kItemComplete "itemComplete"  ItemEvent: an item has loaded and made its content
//   kItemError    "itemError"     ItemEvent: an item failed (error, status, message); it stays
//                                 in the queue as failed until removed
//   kComplete     "complete"      LoaderProgress: the queue came to rest with every item loaded
//   kError        "error"         std::vector<ItemEvent>: it came to rest with failed items
// Nothing is ever dispatched from inside add() or start(): an empty batch completes from the loop
// on a later step. Emptying the queue (removeAll, remove) abandons what is in flight; a reply that
// arrives for an abandoned item is dropped, never delivered. A listener may add, remove, start,
// pause or even destroy the loader.
//
// Dedupe: an address that is already queued (loaded, loading, pending or failed) is refused, and so
// is an id in use; requests are never merged, even with the same url and body.
#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "rt/core/event.hpp"
#include "rt/core/loop.hpp"
#include "rt/net/address.hpp"
#include "rt/net/http.hpp"
#include "rt/net/load_item.hpp"

namespace rt::net {

struct LoadRequest {
  std::string url;
  std::string method = "POST";
  std::string body;         // binary-safe
  std::string contentType;  // "" = the platform default for a posted text body
  std::vector<std::string> headers;
};

struct ItemOptions {
  std::string id;            // "" = reachable by its address only
  std::string type;          // "" = by the address's extension (requests: "text")
  bool preventCache = false;  // ask the server and any proxy for a fresh copy
  std::any context;          // handed to the item class untouched
};

enum class ItemState { Pending, Loading, Decoding, Loaded, Failed };

struct LoaderProgress {
  int64_t bytesLoaded = 0;
  int64_t bytesTotal = 0;  // known sizes only: items not yet started count 0
  int itemsLoaded = 0;
  int itemsTotal = 0;
  double ratio() const { return bytesTotal > 0 ? static_cast<double>(bytesLoaded) / static_cast<double>(bytesTotal) : 0.0; }
};

struct ItemEvent {
  std::string id;
  std::string address;
  std::string type;
  FetchError error = FetchError::None;
  int status = 0;
  std::string message;
};

class QueueLoader : public EventDispatcher {
 public:
  static constexpr const char* kProgress = "progress";
  static constexpr const char* kHttpStatus = "httpStatus";
  static constexpr const char* kItemComplete = "itemComplete";
  static constexpr const char* kItemError = "itemError";
  static constexpr const char* kComplete = "complete";
  static constexpr const char* kError = "error";
  static constexpr int kDefaultConnections = 3;

  explicit QueueLoader(std::string name = "", int connections = kDefaultConnections);
  ~QueueLoader() override;
  QueueLoader(const QueueLoader&) = delete;
  QueueLoader& operator=(const QueueLoader&) = delete;

  const std::string& name() const { return name_; }

  // Queue one item; false when refused (empty address, address already queued, id in use,
  // unknown type). Items added while the loader runs join the run.
  bool add(const std::string& address, ItemOptions options = {});
  bool add(LoadRequest request, ItemOptions options = {});

  // Start (or resume) loading; connections > 0 also sets the number of parallel connections.
  void start(int connections = 0);
  // Stop loading: in-flight items go back to pending and are fetched again on the next start().
  void pause();
  // Every live loader of this thread.
  static void pauseAll();
  bool isRunning() const { return running_; }
  int connections() const { return connections_; }

  bool isQueued(std::string_view address) const;  // address items only
  bool has(std::string_view key) const;           // by id, else by address
  std::optional<ItemState> state(std::string_view key) const;
  std::optional<ItemEvent> failure(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }
  std::vector<std::string> keys() const;  // id, or address when there is no id, in order of adding

  bool remove(std::string_view key);
  void removeAll();

  // Typed getters by id (or address); empty when missing, not loaded or of another kind. With
  // remove the item also leaves the queue; the caller keeps what it got.
  std::shared_ptr<pugi::xml_document> getXml(std::string_view key, bool remove = false);
  std::optional<std::string> getText(std::string_view key, bool remove = false);  // text, xml and binary items
  std::shared_ptr<const Bytes> getBytes(std::string_view key, bool remove = false);
  std::any getAny(std::string_view key, bool remove = false);
  template <class T>
  std::shared_ptr<T> getContent(std::string_view key, bool remove = false) {
    std::any a = getAny(key, remove);
    if (auto* p = std::any_cast<std::shared_ptr<T>>(&a)) return *p;
    if constexpr (std::is_copy_constructible_v<T>)
      if (auto* v = std::any_cast<T>(&a)) return std::make_shared<T>(*v);
    return nullptr;
  }

  LoaderProgress progress() const;

  // Per-loader limits (timeouts and the reply cap also apply to package files' size).
  HttpClient::Limits& limits() { return limits_; }
  void setPackageDir(std::filesystem::path dir) { packageDir_ = std::move(dir); }
  const std::filesystem::path& packageDir() const { return packageDir_; }

 private:
  struct Entry {
    uint64_t serial = 0;
    ItemInfo info;
    bool isRequest = false;
    LoadRequest request;
    bool preventCache = false;
    ItemState state = ItemState::Pending;
    HttpClient::Id http = 0;
    PackageReader::Handle file;
    int64_t bytesLoaded = 0;
    int64_t bytesTotal = -1;
    std::unique_ptr<LoadItem> item;
    ItemEvent failure;
  };

  bool addEntry(std::unique_ptr<Entry> e);
  Entry* find(std::string_view key) const;
  Entry* bySerial(uint64_t serial) const;
  void stopFetch(Entry& e);
  void drop(Entry* e);
  void pump();
  void begin(Entry& e);
  void onFetched(uint64_t serial, FetchResult r);
  void onDecoded(uint64_t serial, const std::string& error);
  void fail(Entry& e, FetchError error, int status, std::string message);
  ItemEvent eventOf(const Entry& e) const;
  void settle();
  void scheduleSettle();
  // Dispatches; false when the loader was destroyed by a listener.
  bool emit(const std::string& type, std::any data);

  std::string name_;
  int connections_;
  bool running_ = false;
  uint64_t nextSerial_ = 1;
  std::vector<std::unique_ptr<Entry>> entries_;  // order of adding
  std::filesystem::path packageDir_;
  HttpClient::Limits limits_;
  uint64_t settleGeneration_ = 0;  // bumped to void settle checks already scheduled
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt::net
