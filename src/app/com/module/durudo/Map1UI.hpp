#pragma once
// The course map, home screen of the maths module: 101 courses on six pages, each course a clip
// "mc" + n on frame 1 (learnt), 2 (current) or 3 (ahead); the hub buttons along the bottom; the
// module menu (MenuUI) living inside the map's own clip. Screens it opens hide it and bring it
// back; the menu asks it to freeze ("0x0009") and unfreeze ("0x00010") around its own.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "com/core/AbstractGUI.hpp"

class MenuUI;
class PracticeListUI;
class SoundUnit;
class TaskUI;
class TitlesAnimationUI;

class Map1UI : public AbstractGUI {
 public:
  static constexpr const char* EVENT_CHANGE_UI = "event_changeUI";
  static constexpr unsigned kNoPage = std::numeric_limits<unsigned>::max();
  static constexpr unsigned kPageCount = 6;
  // Inclusive course ranges of the pages; the last page holds every course from 84 on.
  static constexpr std::array<std::pair<unsigned, unsigned>, kPageCount> courseRangeArr{
      {{1, 13}, {14, 28}, {29, 45}, {46, 64}, {65, 83}, {84, std::numeric_limits<unsigned>::max()}}};
  // Hub buttons that speak their name when pointed at: (instance name, sound id).
  static constexpr std::array<std::pair<const char*, const char*>, 8> kButtonSounds{{
      {"pass1_btn", "btSound1"},
      {"pass2_btn", "btSound2"},
      {"pass3_btn", "btSound3"},
      {"mp_btn", "btSound4"},
      {"logicModule_btn", "btSound5"},
      {"operationModule_btn", "btSound6"},
      {"gameModule_btn", "btSound7"},
      {"examModule_btn", "btSound8"},
  }};

  explicit Map1UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~Map1UI() override;

  // The map's art once loaded (the course controller puts it back at the end of a course run).
  static const std::shared_ptr<rt::MovieClip>& UI_g() { return uiG_; }

  // The page (from 0) holding a course, or kNoPage.
  static unsigned pageOf(unsigned course);
  // The frame of a course clip when `current` is the course of the day.
  static int courseFrame(unsigned course, unsigned current);

  unsigned pageIndex() const { return pageIndex_; }
  // Shows a page (kNoPage changes nothing).
  void setPageIndex(unsigned page);
  std::pair<unsigned, unsigned> courseRange() const { return courseRange_; }
  const std::shared_ptr<MenuUI>& menu() const { return menu_; }
  const std::shared_ptr<SoundUnit>& tipSound() const { return tipSound_; }
  const std::shared_ptr<AbstractGUI>& hubScreen() const { return _newModule; }
  const std::shared_ptr<PracticeListUI>& practiceRoom() const { return room_; }

  // Reads the learning state again and redraws the page and the menu's progress (handed to the
  // menu as its refresh).
  void updateCourseProgress();

  void exit() override;

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  void modExit(rt::Event& e) override;

 private:
  void onClick(rt::Event& e);
  void onPointerOver(rt::Event& e);
  void onChangeUI(rt::Event& e);
  void onFirstStage(rt::Event& e);
  void onMenuShown(rt::Event& e);
  void onMenuExit(rt::Event& e);
  void onMenuFreeze(rt::Event& e);
  void onMenuUnfreeze(rt::Event& e);
  void onIntroComplete(rt::Event& e);
  void openTask();
  void onTaskState();
  void onTaskClosed(rt::Event& e);
  void onTaskStarted(rt::Event& e);
  void onUpdateCourse(rt::Event& e);
  void onRefreshReply();
  bool handleCourseClick(const rt::DisplayObject& target);
  void openHubScreen(const std::string& name);
  void openIntro();
  void openPracticeRoom(const std::string& number);
  void onRoomFreeze(rt::Event& e);
  void onRoomClosed(rt::Event& e);
  void onRoomFailed(rt::Event& e);
  void stopListeningToRoom();
  void stopTip();
  void speakTip();
  void speakButton(const std::string& name);

  inline static std::shared_ptr<rt::MovieClip> uiG_;

  std::shared_ptr<MenuUI> menu_;
  bool menuAdopted_ = false;
  unsigned pageIndex_ = kNoPage;
  std::pair<unsigned, unsigned> courseRange_{0, 0};
  std::shared_ptr<SoundUnit> tipSound_;
  std::shared_ptr<TitlesAnimationUI> intro_;
  std::shared_ptr<TaskUI> task_;
  std::shared_ptr<PracticeListUI> room_;
};
