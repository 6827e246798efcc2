#pragma once
// Request builders of the learning service: account commands (main endpoint, no declaration,
// Uid/Tag of the sign-in) and maths commands (maths endpoint, XML declaration, Uid only).
// Static only; every builder is a pure function of its arguments and the RequestContext.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "com/data/UrlRequest.hpp"

struct ChangeInfoRecord {
  std::string bbname;
  int sex = 0;
  int banji = 0;
  std::string dateYear, dateMonth, dateDay;
  std::string addSheng, addShi, addQu;
};

struct ManagerPassRecord {
  std::string P1;  // old password
  std::string P2;  // new password
  std::string T;   // "0": password change
};

class XmlCommand {
 public:
  XmlCommand() = delete;

  inline static const std::string ClientTypeName = "dovazevorivar";

  // The request operation of the account style: endpoint none = the main endpoint.
  static UrlRequest getUrlRequest(const std::optional<std::string>& body,
                                  const std::optional<std::string>& endpoint = std::nullopt,
                                  bool useGet = false);
  // Its twin of the maths style: endpoint none = the maths endpoint.
  static UrlRequest getMathsUrlRequest(const std::optional<std::string>& body,
                                       const std::optional<std::string>& endpoint = std::nullopt,
                                       bool useGet = false);
  // Percent-encodes everything but unreserved and reserved URI characters.
  static std::string encodeUri(std::string_view address);

  // Account style, in use.
  static UrlRequest SuiBianGuangGuang();
  static UrlRequest getUserLogin(std::string_view userName, std::string_view password);
  static UrlRequest GetAd(unsigned type);
  static UrlRequest getCmd(std::string_view command, std::string_view param = "",
                           std::string_view endpoint = "");
  static UrlRequest GetInfo();
  static UrlRequest ChangeInfo(const ChangeInfoRecord& record);
  static UrlRequest Manager_Pass(const ManagerPassRecord& record);
  static UrlRequest RecoveryAccount(std::string_view email, std::string_view tel);
  static UrlRequest getHeadUploadUrl();

  // Maths style, in use.
  static UrlRequest sxlogin();
  static UrlRequest getLearningState();
  static UrlRequest upDataLearningState(unsigned course, unsigned stage);
  static UrlRequest recordPracticeTime(unsigned practiceId, double milliseconds);
  static UrlRequest getPracticeTime(const std::vector<unsigned>& practiceIds);
  static UrlRequest getPracticeRank(const std::vector<unsigned>& practiceIds);
  static UrlRequest practiceRankingList(unsigned page, unsigned practiceId);
  static UrlRequest examRankingList(unsigned page, unsigned paperId);
  static UrlRequest gameRankingList(unsigned page, unsigned gameId);
  static UrlRequest gameOver(long long score, unsigned gameId);
  static UrlRequest getGiftInfo(unsigned giftId);
  static UrlRequest getPracticeName(unsigned course);
  static UrlRequest getPracticeState(unsigned practiceId, double milliseconds);
  static UrlRequest getPaperName(unsigned paperId);
  static UrlRequest sendExamTime(unsigned paperId, double milliseconds);
  static UrlRequest getExamRank(unsigned paperId);

  // Builders that no screen calls.
  static UrlRequest UpdateSafe(std::string_view tel, std::string_view email);
  static UrlRequest getRegSetup1(std::string_view userName, std::string_view password);
  static UrlRequest getRegSetup2(std::string_view nick, int sex, unsigned year, unsigned month,
                                 unsigned day);
  static UrlRequest Exit();
  static UrlRequest zuvlogin();
  static UrlRequest Beat();
  static UrlRequest StartLearn();
  static UrlRequest getLearningRecord();
  static UrlRequest BaseList(std::string_view listName, unsigned page = 1);
  static UrlRequest getGuanZhuUser();
  static UrlRequest SaveSItxt(std::string_view text);
  static UrlRequest TangShiRead(unsigned id = 0);
  static UrlRequest ErGeRead(unsigned id = 0);
  static UrlRequest ShiWuGroup(unsigned id = 0);
  static UrlRequest ShiwuRead(unsigned id = 0);
  static UrlRequest TSUserList(unsigned type, unsigned page, unsigned order = 0);
  static UrlRequest announcement();

  // Every id followed by ",": {4, 5} gives "4,5,".
  static std::string idList(const std::vector<unsigned>& ids);
};
