#pragma once
// The module menu: the bar of the course map, carried inside the map's clip. It shows the child's
// avatar and progress, switches full screen, opens web pages, opens the intro and leaves the
// module ("0x0001" on GlobalData::UI). Around every screen it opens it asks the map to freeze
// ("0x0009") and to unfreeze ("0x00010").
#include <functional>
#include <memory>
#include <string>

#include "com/core/AbstractIndeGUI.hpp"

class Certificate_ui;
class GiftUI;
class SchoolLearnStart;
class TaskUI;
class TitlesAnimationUI;

class MenuUI : public AbstractIndeGUI {
 public:
  explicit MenuUI(std::function<void()> updateCourseProgress);
  ~MenuUI() override;

  const std::shared_ptr<rt::MovieClip>& ui() const { return _ui; }
  // The homework run while it is open.
  const std::shared_ptr<SchoolLearnStart>& homework() const { return homework_; }

  // Rewrites the progress text from GlobalData::i ("07/101").
  void updateCourse();
  // All courses learnt: "已学完" and the task button gone.
  void showAllLearnt();

  // The progress text for a course: at least two digits, "/", the number of courses.
  static std::string progressText(unsigned course);
  // The default head's frame of `head_mc`: 2 the girl's, 3 the boy's.
  static int headFrame(int userSex);
  // A web page of the site: the site address followed by `path`.
  static std::string siteAddress(const std::string& path);

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void showHead();
  void showProgress();
  void onClick(rt::Event& e);
  void openIntro();
  void onIntroShown(rt::Event& e);
  void onIntroComplete(rt::Event& e);
  void stopListeningToIntro();
  void onTaskState();
  void onTaskClosed(rt::Event& e);
  void onTaskStarted(rt::Event& e);
  void stopListeningToTask();
  void onUpdateCourse(rt::Event& e);
  void openCertificate(bool freezeMap = true);
  void onCertificateClosed(rt::Event& e);
  void openGifts();
  void onGiftsClosed(rt::Event& e);
  void openHomework();
  void onHomeworkClosed(rt::Event& e);
  void onHomeworkFailed(rt::Event& e);
  void stopListeningToHomework();

  std::function<void()> updateCourseProgress_;
  std::shared_ptr<TitlesAnimationUI> intro_;
  std::shared_ptr<TaskUI> task_;
  std::shared_ptr<Certificate_ui> certificate_;
  std::shared_ptr<GiftUI> gifts_;
  std::shared_ptr<SchoolLearnStart> homework_;
};
