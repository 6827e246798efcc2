#pragma once
// Base of every maths screen. The screen is not a display object itself: it owns its art root `_ui`
// (the clip loaded under "@swf") and puts it on or takes it off GlobalData::mainUI.
//
// Build order (rt::make runs it in postConstruct, after the subclass constructors, so AbstractAdd
// may read what the subclass set): a new ResourceLoader with loadComplete as its callback, the
// end-of-batch listener, AbstractAdd, start. When the first batch has passed the reply check,
// loadComplete takes the art, runs AbstractControl, puts `_ui` on top of mainUI, takes the screen
// beneath (`lastUI`) off and books the global close "0x0002", which calls modExit.
//
// Lifetime: an open screen is held by OpenScreens from postConstruct until it closes (`exit`), so
// openers may create a screen and forget it. The screen is let go at the end of the tick in which
// it closed, so a handler may close the screen it runs on. Callbacks handed to anything outside the
// screen (timers, tweens, loaders, dialogs) go out through `guarded`, so none runs after `exit`.
//
// A screen whose first batch is still loading when "0x0002" arrives abandons the load (loader
// emptied, progress clip gone) and closes without putting anything back: it must never appear
// later over the fresh login screen.
#include <cstddef>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "com/core/AbstractEventManager.hpp"
#include "rt/core/guard.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"

class ResourceLoader;

class AbstractGUI : public AbstractEventManager,
                    public rt::TwoPhase,
                    public std::enable_shared_from_this<AbstractGUI> {
 public:
  explicit AbstractGUI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~AbstractGUI() override;

  // Adds `_ui` on top of mainUI when it has no parent; hide takes it off its parent.
  virtual void show();
  virtual void hide();

  // Written to the debug output when `_ui` reaches the display; it means nothing else.
  unsigned uid = 0;

  // Read access for hosts and tests.
  const std::shared_ptr<rt::MovieClip>& uiClip() const { return _ui; }
  const std::shared_ptr<ResourceLoader>& resourceLoader() const { return _loader; }
  bool isBuilt() const { return _ui != nullptr; }
  bool isClosed() const { return closed_; }
  std::size_t bookedScriptCount() const { return scripts_.size(); }

  // Screens held open (built, loading, or a sub-module waiting after completion), of every kind.
  static std::size_t openScreenCount();

  // Closes the screen: art off, listeners and frame scripts removed, loader emptied and dropped,
  // the screen beneath put back on top when there is one.
  virtual void exit();

 protected:
  void postConstruct() override;

  // ---- hooks --------------------------------------------------------------------------------
  virtual void AbstractAdd() {}
  virtual void AbstractControl() {}
  // The screen beneath, or null once the global close has run.
  virtual std::shared_ptr<rt::DisplayObject> lastUI() const { return lastUI_; }
  virtual void onComplete(rt::Event& e);
  // The default batch callback: builds the screen. A second call throws (a later batch must name
  // its own callback, or none).
  virtual void loadComplete();
  virtual void onStage(rt::Event& e);
  // The global close: forget the screen beneath, stop the map's button sound, exit.
  virtual void modExit(rt::Event& e);

  // ---- freezing -------------------------------------------------------------------------------
  // A stage-sized snapshot of `_ui` stands in GlobalData::backgroundBitmap in place of the art.
  void bitmapUI();
  void entityUI();

  // ---- frame scripts (indexes from 0) ---------------------------------------------------------
  // addScript(mc, 4, f, 9, g): f runs on frame 5, g on frame 10. No pairs, or an odd number of
  // values after the clip, hangs and books nothing.
  template <class... A>
  void addScript(const std::shared_ptr<rt::MovieClip>& mc, A&&... indexAndScript) {
    if constexpr (sizeof...(A) != 0 && sizeof...(A) % 2 == 0) {
      std::vector<std::pair<int, rt::MovieClip::FrameScript>> pairs;
      collectScripts(pairs, std::forward<A>(indexAndScript)...);
      addScriptPairs(mc, std::move(pairs));
    }
  }
  // Clears the scripts at those indexes; the booking stays.
  void removeScript(const std::shared_ptr<rt::MovieClip>& mc, const std::vector<int>& indexes);
  void removeScriptAll();

  // ---- radio and check groups: clips named group_k_n, frame 2 = selected ----------------------
  void controlRadioBox(const std::shared_ptr<rt::DisplayObjectContainer>& parentMc, const std::string& group,
                       int currentIndex, int itmeNum);
  std::shared_ptr<rt::MovieClip> getRadioBox(const std::string& group) const;
  void clearedRadioBox(const std::string& group);
  void controlCheckBox(const std::shared_ptr<rt::DisplayObjectContainer>& parentMc, const std::string& group,
                       int itmeNum, bool isOne = false, const std::vector<int>& currentIndex = {});
  // The checked clips in the order they were checked; null (nullopt) for a group not set up.
  std::optional<std::vector<std::shared_ptr<rt::MovieClip>>> getCheckBox(const std::string& group) const;
  void clearedCheckBox(const std::string& group);

  // Holds the screen while a method that may let it go runs on.
  std::shared_ptr<AbstractGUI> keepAlive() { return weak_from_this().lock(); }
  // Lets OpenScreens go of the screen at the end of this tick.
  void releaseFromRegistry();

  // fn as a callback that runs only until the screen exits, holding the screen while it runs.
  // Not in a constructor (it throws there): AbstractAdd and everything after may use it.
  template <class F>
  auto guarded(F fn) {
    std::weak_ptr<AbstractGUI> weak = shared_from_this();
    return guard_.wrap([weak, fn = std::move(fn)](auto&&... args) mutable {
      if (auto keep = weak.lock()) fn(std::forward<decltype(args)>(args)...);
    });
  }

  std::shared_ptr<ResourceLoader> _loader;
  std::shared_ptr<rt::MovieClip> _ui;
  std::shared_ptr<AbstractGUI> _newModule;
  std::string _targetName;
  std::shared_ptr<pugi::xml_document> _xml;

 private:
  template <class I, class F, class... R>
  static void collectScripts(std::vector<std::pair<int, rt::MovieClip::FrameScript>>& out, I&& index, F&& fn,
                             R&&... rest) {
    out.emplace_back(static_cast<int>(index), rt::MovieClip::FrameScript(std::forward<F>(fn)));
    if constexpr (sizeof...(R) != 0) collectScripts(out, std::forward<R>(rest)...);
  }
  void addScriptPairs(const std::shared_ptr<rt::MovieClip>& mc,
                      std::vector<std::pair<int, rt::MovieClip::FrameScript>> pairs);
  void onBatchEnd(rt::Event& e);
  void onStageEvent(rt::Event& e);
  void onGlobalClose(rt::Event& e);
  void onLoadingGlobalClose(rt::Event& e);
  void onRadioClick(rt::Event& e);
  void onCheckClick(rt::Event& e);
  static std::vector<std::shared_ptr<rt::MovieClip>> groupClips(
      const std::shared_ptr<rt::DisplayObjectContainer>& parentMc, const std::string& group, int itmeNum);

  std::shared_ptr<rt::DisplayObject> lastUI_;
  bool closed_ = false;
  bool registered_ = false;
  rt::Guard guard_;

  struct RadioGroup {
    std::shared_ptr<rt::MovieClip> selected;
    std::vector<std::shared_ptr<rt::MovieClip>> clips;
  };
  struct CheckGroup {
    std::vector<std::shared_ptr<rt::MovieClip>> checked;
    bool atLeastOne = false;
    std::vector<std::shared_ptr<rt::MovieClip>> clips;
  };
  std::map<std::string, RadioGroup> radios_;
  std::map<std::string, CheckGroup> checks_;
  std::map<const rt::DisplayObject*, std::string> groupOf_;  // clip -> its group name
  std::vector<std::pair<std::weak_ptr<rt::MovieClip>, std::vector<int>>> scripts_;
};
