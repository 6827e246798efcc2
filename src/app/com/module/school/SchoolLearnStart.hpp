#pragma once
// The homework run: checks that the child belongs to a school and a class, shows the course the
// teacher assigned (its teaching stage, watched as often as the child likes) and the review course
// (replayed from its first stage in free mode). The screen is the linkage class
// "LIB_SX_SchoolLearnStart" of the homework art, which always loads from the local module root;
// the stages it starts load from the remote root, which it switches to on opening.
//
// It judges the three school replies itself (the loader's reply check is off): a reply succeeds
// when its `Success` reads as a non-zero integer. Without a school, a class, or anything to do it
// closes, reports "Event_CLOSE", and then says why in a message box.
//
// The review is a free replay (FreeMode) and ends with "0x0007" on GlobalData::mcFree, finished or
// left in the middle: the course and stage from before it come back, and the restored state is
// written back to the service (whose reply nobody waits for).
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "com/core/AbstractIndeGUI.hpp"

class AbstractTeaching;
class AsynLoader;
class ICreator;
class ResourceLoader;
class SchoolLearnOver;

class SchoolLearnStart : public AbstractIndeGUI {
 public:
  static constexpr const char* Event_CLOSE = "Event_CLOSE";
  static constexpr const char* kLinkage = "LIB_SX_SchoolLearnStart";

  static constexpr const char* kNoSchoolInfo = "获取学校信息失败!";
  static constexpr const char* kNoSchool =
      "暂无幼儿园举办的同学家庭间亲子赛事，请与幼儿园老师联系，或参加本平台举办的全市有奖亲子赛事活动。";
  static constexpr const char* kNoClass = "您还没有加入班级！联系老师处理下哦!";
  static constexpr const char* kNoAssignmentText = "暂无学习任务!";
  static constexpr const char* kNothingToDo = "老师没有布置任何学习任务！";
  static constexpr const char* kNoReview = "暂无任务!";

  SchoolLearnStart();
  ~SchoolLearnStart() override;

  // The homework art, under the fixed local module root.
  static std::string artAddress();
  // Puts an instance of `linkage` from the loaded art in place of the art's own root clip.
  static void showLinkage(std::shared_ptr<rt::MovieClip>& ui, const char* linkage);

  // Inspection for hosts and tests.
  const std::shared_ptr<AbstractTeaching>& teaching() const { return teaching_; }
  const std::shared_ptr<SchoolLearnOver>& overScreen() const { return over_; }
  bool reviewRunning() const { return reviewing_; }

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void closeWith(const std::string& message);
  void showHead();
  void onClick(rt::Event& e);
  void startAssignment();
  void onTeachingComplete(rt::Event& e);
  void onOverClose(rt::Event& e);
  void onOverAgain(rt::Event& e);
  void stopListeningToOver();
  void startReview();
  void onReviewEnd(rt::Event& e);

  std::shared_ptr<pugi::xml_document> school_, assignment_, review_;
  std::shared_ptr<ICreator> _creator;
  std::shared_ptr<AbstractTeaching> teaching_;
  std::shared_ptr<SchoolLearnOver> over_;
  std::unique_ptr<AsynLoader> heads_;
  bool reviewing_ = false;
  std::shared_ptr<rt::EventDispatcher> reviewEnd_;
  std::shared_ptr<ResourceLoader> stateWriter_;
};
