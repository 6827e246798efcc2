#pragma once
// The free course choice: all 101 courses as picture tiles, eight a page (slot k of page p is
// course (p - 1) * 8 + k, in `btn`k / `con`k / `s`k), paged by `s_btn` and `x_btn` with
// `page_txt` "p/13". Pointing at a tile speaks the course's title; touching it replays the
// course in free mode (FreeMode) while the list waits frozen, and the list comes back where the
// child left it, with the learning state put back, however the replay ended.
//
// A page's tiles and titles load the first time the page is shown; paging back never reloads.
// A page whose load fails is not shown: the list stays on the page it showed.
#include <memory>

#include "com/core/AbstractGUI.hpp"

class ResourceLoader;
class SoundUnit;

class FreeCoursesUI : public AbstractGUI {
 public:
  static constexpr unsigned eachPageNum = 8;
  static constexpr unsigned kCourses = 101;

  explicit FreeCoursesUI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~FreeCoursesUI() override;

  // The course in slot k (1 to 8) of page p (from 1).
  static unsigned courseAt(unsigned page, unsigned k) { return (page - 1) * eachPageNum + k; }

  unsigned totalPage() const { return _totalPage; }
  unsigned currentPage() const { return _currentPage; }
  unsigned loadOkPage() const { return _loadOkPage; }
  bool replaying() const { return replaying_; }
  const std::shared_ptr<SoundUnit>& titleSound() const { return _sound; }

  void exit() override;

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void queuePage(unsigned page);
  void layout();
  void showPageButtons();
  void onClick(rt::Event& e);
  void onPointerOver(rt::Event& e);
  void onPageFailed(rt::Event& e);
  void turnPage(bool next);
  void speakTitle(unsigned course);
  void stopTitle();
  void startReplay(unsigned course);
  void onReplayEnd(rt::Event& e);

  const unsigned _totalPage;
  unsigned _currentPage = 1;
  unsigned _loadOkPage = 1;
  unsigned pageBeforeLoad_ = 1;
  std::shared_ptr<SoundUnit> _sound;
  std::shared_ptr<rt::EventDispatcher> replayEnd_;
  std::shared_ptr<ResourceLoader> stateWriter_;
  bool replaying_ = false;
};
