#pragma once
// The maths screens' load queue: one connection, items in the order added, behind the progress
// clip `PB` (bar, percentage, counter "n/m" of this batch, the loading item's text) on top of
// GlobalData::mainUI.
//
// End of a batch: "加载完成" on the notifier, the base count grows, the reply check over the
// requests booked as "xml" (a reply whose Success is exactly "0" opens the error popup and stops
// the batch), the callback, the progress clip off. A failed item turns the text red with
// "获取资源失败！" and ends the batch there: no event, no check, no callback.
//
// Art bundles named by an address ending in the art extension (any case, nothing after it) load
// through the unscrambling item "Decrypt"; every art address without a query joins the
// application's class space.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "com/data/UrlRequest.hpp"
#include "rt/core/event.hpp"
#include "rt/core/pixels.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"
#include "rt/net/queue_loader.hpp"
#include "rt/core/guard.hpp"

namespace rt {
class Sound;
}

class ResourceLoader {
 public:
  static constexpr const char* COMPLETE = "加载完成";
  // Dispatched on the sender when a batch ends without its callback: an item failed, or a reply
  // stopped it. Owners that froze themselves for the screen being loaded come back on it.
  static constexpr const char* BATCH_FAILED = "batchFailed";
  static constexpr const char* kFailText = "获取资源失败！";
  static constexpr uint32_t kFailColor = 0xFF0000;
  static constexpr const char* kNotIdPrefix = "$notIdXml";
  // Where the progress clip's art lives in the package.
  static constexpr const char* kProgressArt = "/appapk/sxmodule/progress.art";

  using Callback = std::function<void()>;

  explicit ResourceLoader(Callback c = nullptr, std::string name = "");
  ~ResourceLoader();
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;

  // Queue one item. `verControl` has no effect; `decryptSWF` routes art addresses through the
  // unscrambling item.
  void add(const std::string& url, rt::net::ItemOptions obj = {}, const std::string& info = "正在读取数据...",
           bool verControl = true, bool decryptSWF = true);
  void add(const UrlRequest& url, rt::net::ItemOptions obj = {}, const std::string& info = "正在读取数据...",
           bool verControl = true, bool decryptSWF = true);
  void start(bool showPB = true);

  // The function to call after the next batches, or none.
  void callBack(Callback c) { callback_ = std::move(c); }
  bool hasCallBack() const { return static_cast<bool>(callback_); }

  // Typed getters by id (or address). With clearMemory the item leaves the queue and the base
  // count goes down by one.
  std::shared_ptr<rt::MovieClip> getMovieClip(const std::string& key, bool clearMemory = false);
  std::shared_ptr<rt::Sound> getSound(const std::string& key, bool clearMemory = false);
  std::shared_ptr<const rt::PixelBuffer> getBitmap(const std::string& key, bool clearMemory = false);
  std::shared_ptr<pugi::xml_document> getXML(const std::string& key, bool clearMemory = false);
  std::optional<std::string> getText(const std::string& key, bool clearMemory = false);

  // Drops every item; the base count becomes 0. A batch under way (or failed) is abandoned and its
  // progress clip taken away.
  void removeAll();
  void CheckError(bool checked) { checkOn_ = checked; }

  // The notifier of "加载完成".
  std::shared_ptr<rt::EventDispatcher> getSender() const { return sender_; }

  // Inspection.
  const std::shared_ptr<rt::MovieClip>& progressClip() const { return pb_; }
  std::size_t baseCount() const { return baseCount_; }
  const std::vector<std::string>& replyBook() const { return book_; }
  bool batchRunning() const { return listening_; }
  bool batchFailed() const { return failed_; }
  rt::net::QueueLoader& queue() { return *queue_; }

  // An options record with an id (and a type).
  static rt::net::ItemOptions options(std::string id, std::string type = {}) {
    rt::net::ItemOptions o;
    o.id = std::move(id);
    o.type = std::move(type);
    return o;
  }

  // The art-address tests the loader applies (the extension as three letters, any case).
  static bool endsInArtExtension(const std::string& url);
  static bool isArtAddressWithoutQuery(const std::string& url);

 private:
  void queueItem(bool ok, const std::string& info);
  void onProgress(rt::Event& e);
  void showCounts(const rt::net::LoaderProgress& progress);
  void onItemError(rt::Event& e);
  void onQueueComplete(rt::Event& e);
  void endBatch();
  bool checkReplies();
  void listen(bool on);
  void showProgress(bool on);
  void setText(const char* name, const std::string& text);

  std::shared_ptr<rt::net::QueueLoader> queue_;
  Callback callback_;
  std::vector<std::string> texts_;
  std::size_t baseCount_ = 0;
  std::size_t batchAdded_ = 0;
  std::shared_ptr<rt::MovieClip> pb_;
  std::vector<std::string> book_;
  bool checkOn_ = true;
  bool listening_ = false;
  bool failed_ = false;
  std::shared_ptr<rt::EventDispatcher> sender_ = std::make_shared<rt::EventDispatcher>();
  rt::Guard guard_;  // disconnects its callbacks when it goes
};
