/*
 * Pairs a type string with a payload of any copyable type and hands the type and the two flags to
 * rt::Event. The constants are plain C strings that the constructor copies into a std::string, so
 * a type is told apart by its text and not by the name used to raise it.
 */
#pragma once
// The application's one event type: a type code and a data payload. Several names share one code;
// the dispatcher and the listener decide what a code means where it is used.
#include <any>
#include <string>

#include "rt/core/event.hpp"

class UIEvent : public rt::Event {
 public:
  // The payload keeps the exact type it was passed with, and std::any_cast must name that type: a
  // string literal arrives as const char*, not as std::string.
  explicit UIEvent(std::string type, std::any evtData = {}, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable) {
    // The field is inherited, so it can only be assigned in the body, after the base is
    // constructed.
    data = std::move(evtData);
  }

  static constexpr const char* GEXIT = "0x0001";
  static constexpr const char* MEXIT = "0x0002";
  static constexpr const char* M_Close = "0x0003";
  static constexpr const char* GSTOP = "0x0004";
  static constexpr const char* GPlay = "0x0005";
  static constexpr const char* MoviePlayComplete = "0x0006";
  static constexpr const char* MapStoryClick = "MapStoryClick";
  static constexpr const char* Map_Change = "Map_Change";
  static constexpr const char* SOUND_COMPLETE_One = "SOUND_COMPLETE";
  static constexpr const char* GLearnComplete = "GLearnComplete";
  static constexpr const char* HttpUploadComplete = "HttpUploadComplete";
  static constexpr const char* HttpUploadError = "HttpUploadError";
  static constexpr const char* Sound_Stop_BJ = "Sound_Stop_BJ";
  static constexpr const char* Sound_Play_BJ = "Sound_Play_BJ";
  static constexpr const char* JLB_Main_Play = "JLB_Main_Play";
  static constexpr const char* JLB_Main_UserPlayComplete = "JLB_Main_UserPlayComplete";
  static constexpr const char* XRS_PagePlayComplete = "XRS_PagePlayComplete";
  static constexpr const char* JLB_LRCPlayComplete = "JLB_LRCPlayComplete";
  static constexpr const char* ManagerHeadError = "ManagerHeadError";
  static constexpr const char* LoginSuccess = "LoginSuccess";
  static constexpr const char* LoginFailed = "LoginFailed";
  static constexpr const char* Dialog_YES = "Dialog_YES";
  static constexpr const char* Dialog_NO = "Dialog_NO";
  static constexpr const char* RecoveryAutoLogin = "RecoveryAutoLogin";
  static constexpr const char* ModForModEvent = "0xAA00";
  static constexpr const char* ModForRootEvent = "0xAA02";
  static constexpr const char* ModEvent = "0xAA01";
  static constexpr const char* Msg_FriendAddSuccess = "0XBB01";
  // From here to MODULE_INTO_STAGE the codes repeat earlier ones: "0x0002" is also MEXIT, and
  // "0x0006" is also MoviePlayComplete. A listener for one name therefore matches the other when
  // both reach the same dispatcher.
  static constexpr const char* NEXTLEVEL = "0x0002";
  static constexpr const char* ANSWER_RIGHT = "0x0003";
  static constexpr const char* ANSWER_WRONG = "0x0004";
  static constexpr const char* UPDATESTATE = "0x0005";
  static constexpr const char* MODULE_INTO_STAGE = "0x0006";
  static constexpr const char* MODULE_EXIT = "0x0007";
  static constexpr const char* MODULE_COMPLETE = "0x0008";
  static constexpr const char* MODULE_BITMAP = "0x0009";
  // Five digits follow the x here, so as text this differs from "0x0010".
  static constexpr const char* MODULE_ENTITY = "0x00010";
  static constexpr const char* UPDATE_COURSE = "0x00011";
};
