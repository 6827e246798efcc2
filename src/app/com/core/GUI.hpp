#pragma once
// Base of the root screen and of every start-up screen (login, hub, gates, settings, profile,
// dialogs). A screen is a display clip with its own load queue and progress bar, the reply check,
// and books of the listeners and frame scripts it hung, so that Clear takes them all down.
//
// Make screens with rt::make<T>(); a subclass queues its art with LibAdd, calls LibStart and wires
// the art in the callback. A screen that shows on its own calls keepOpen when it opens (Init,
// Show): OpenScreens then holds it until Clear (extended by subclasses) closes it, so openers may
// create it and forget it. Callbacks handed outside the screen go out through `guarded`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/data/DataResult.hpp"
#include "com/data/UrlRequest.hpp"
#include "rt/core/event.hpp"
#include "rt/core/guard.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/net/queue_loader.hpp"

class GlobalProgress;

class GUI : public rt::MovieClip, public rt::TwoPhase {
 public:
  GUI();
  ~GUI() override;

  // The clip the screen shows and wires.
  std::shared_ptr<rt::MovieClip> UI;

  // ---- load queue ------------------------------------------------------------------------------
  // Queues one item; false when it was refused (already queued, id in use) and nothing was counted.
  // Art bundles (".art" in any case) load into the application's class space; one from outside the
  // package must carry a valid signature or it counts as a failed item.
  bool LibAdd(const std::string& address, rt::net::ItemOptions options = {});
  bool LibAdd(const UrlRequest& request, rt::net::ItemOptions options = {});
  bool LibAdd(rt::net::LoadRequest request, rt::net::ItemOptions options = {});
  // Starts the batch; the callback runs once every counted item has completed or failed (at once,
  // without a bar, when nothing is counted). A later LibStart replaces the callback.
  void LibStart(std::function<void()> callback, bool showBar = true, std::string batchText = "");
  // Empties the queue: every item goes, the batch under way is abandoned without its callback.
  void LibRemoveAll();
  rt::net::QueueLoader& loader() { return *loaderLib; }
  int pendingItems() const { return libCount; }

  // Reply check of the start-up screens (never throws).
  DataResult CheckXml(const std::optional<std::string>& reply) const;
  DataResult CheckXml(const std::shared_ptr<pugi::xml_document>& reply) const;

  // ---- listener book -----------------------------------------------------------------------------
  // Booking the same (target, type, listener) twice registers it once.
  void EventAdd(const std::shared_ptr<rt::EventDispatcher>& target, const std::string& type, rt::Listener listener);
  void EventRemove(const std::shared_ptr<rt::EventDispatcher>& target, const std::string& type,
                   const rt::Listener& listener);
  void EventAllRemove();
  std::size_t bookedListeners() const { return m_EventArray.size(); }

  // ---- frame-script book (indexes from 0; -1 = the last frame) ----------------------------------
  void addScript(const std::shared_ptr<rt::MovieClip>& clip, int index = -1, rt::MovieClip::FrameScript script = {});
  void addScriptAtFrameLable(const std::shared_ptr<rt::MovieClip>& clip, const std::string& label,
                             rt::MovieClip::FrameScript script = {});
  void delScript(const std::shared_ptr<rt::MovieClip>& clip, int index);
  void clearAllScript();
  std::size_t bookedScripts() const { return m_ScriptArray.size(); }
  // Frame number (from 1) of the first label of that name, or -1.
  static int getFrameFromLable(const rt::MovieClip& clip, const std::string& label);

  // A new instance of a named linkage class: in the art of `clip` when given, else in the screen's
  // loaded art m_swf; none (with a trace) when not found.
  rt::DisplayObjectPtr getClass(const std::string& name, const rt::DisplayObject* clip = nullptr) const;

  // Freezes a clip on the display into a bitmap in its place, and back.
  void UIStop(const rt::DisplayObjectPtr& clip);
  void UIPlay(const rt::DisplayObjectPtr& clip);
  const std::shared_ptr<rt::Bitmap>& frozenPicture() const { return _CacheUIGUI; }

  // Add/remove without duplicates and without failing on missing objects.
  static void myAddChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const rt::DisplayObjectPtr& child,
                         int index = -1);
  static void myRemoveChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const rt::DisplayObjectPtr& child);

  // Grey cover that keeps clicks off what lies beneath (0 = the stage's size).
  void addBackGround(uint32_t colour = 0x999999, double opacity = 0.6, double width = 0, double height = 0);
  void addMask(double width = 0, double height = 0);
  void removeMask();
  void ShowmMask();
  void removeBgMask();
  // Queues one request as "xmldata" and starts the queue; the reply (taken out of it) or the error
  // goes to the callbacks.
  void loadData(const UrlRequest& request, std::function<void(std::shared_ptr<pugi::xml_document>)> onSuccess = {},
                std::function<void(const rt::net::ItemEvent&)> onError = {});

  // ---- opening and closing ----------------------------------------------------------------------
  // Holds the screen in OpenScreens until Clear.
  void keepOpen();
  // fn as a callback that runs only until the screen closes, holding the screen while it runs.
  // Not in a constructor (it throws there).
  template <class F>
  auto guarded(F fn) {
    std::weak_ptr<rt::DisplayObject> weak = self();
    return guard_.wrap([weak, fn = std::move(fn)](auto&&... args) mutable {
      if (auto keep = weak.lock()) fn(std::forward<decltype(args)>(args)...);
    });
  }
  // Removes the grey cover, empties both books, disconnects the guarded callbacks and lets
  // OpenScreens go of the screen at the end of the tick. Does not stop a batch under way.
  virtual void Clear();
  // What the window tracker calls.
  virtual void WinExit() { Clear(); }
  // The listener for the global close "0x0002".
  void modExit(rt::Event& event);
  // Books modExit on GlobalData.EventOBJ.
  void BaseInitComplete();

  const std::string& moduleName() const { return m_ModuleName; }
  GlobalProgress& progressBar() { return *GPLib; }

 protected:
  void postConstruct() override {}
  // The container screens go on: m_ParentUI, else the root container.
  std::shared_ptr<rt::DisplayObjectContainer> parentContainer() const;

  std::shared_ptr<rt::MovieClip> m_swf;
  std::string m_ModuleName = "默认模块";
  std::shared_ptr<rt::DisplayObjectContainer> m_ParentUI;
  std::shared_ptr<rt::net::QueueLoader> loaderLib;
  int libCount = 0;
  std::function<void()> m_libSuccessFun;
  std::string m_LoadingMsg;
  std::shared_ptr<GlobalProgress> GPLib;
  bool m_GP = false;

  struct BookedListener {
    std::weak_ptr<rt::EventDispatcher> eventObject;
    std::string eventType;
    rt::Listener eventCall;
  };
  std::vector<BookedListener> m_EventArray;
  std::vector<std::pair<std::weak_ptr<rt::MovieClip>, int>> m_ScriptArray;

  std::shared_ptr<rt::Sprite> m_BackGround;
  std::shared_ptr<rt::Sprite> m_mask;
  std::shared_ptr<rt::Sprite> m_bgmask;
  std::shared_ptr<rt::Bitmap> _CacheUIGUI;

 private:
  rt::Guard guard_;

  void onItemEnded(rt::Event& event);
  void onQueueProgress(rt::Event& event);
  void showTitle();
};
