/*
 * Builds a UrlRequest for each service command; nothing is sent from here. A builder takes the
 * sign-in values from currentRequestContext(), writes its fields into an XmlBody, and passes that
 * through toMain, toMaths or toEndpoint, which choose the address. Account commands identify the
 * user by userOpenID, mostly with userSession as Tag, and carry no XML declaration. Maths commands
 * send uid alone and start with the declaration. Missing sign-in values are not checked: they go
 * out as empty elements.
 */
#include "com/data/XmlCommand.hpp"

#include <cctype>

#include "com/data/RequestContext.hpp"
#include "com/data/XmlBody.hpp"

namespace {

using Ctx = RequestContext;

XmlBody account(std::string_view command) { return XmlBody(command, RootForm::A); }
// The root form is left to the caller because the maths commands do not share one: sxlogin uses
// form A, getLearningState form B. The two differ in the bytes sent, not in their XML meaning.
XmlBody maths(std::string_view command, RootForm form) { return XmlBody(command, form, true); }

UrlRequest toMain(const XmlBody& body) { return XmlCommand::getUrlRequest(body.str()); }
UrlRequest toMaths(const XmlBody& body) { return XmlCommand::getMathsUrlRequest(body.str()); }
UrlRequest toEndpoint(const XmlBody& body, const std::string& endpoint) {
  return XmlCommand::getUrlRequest(body.str(), endpoint);
}

// XmlBody::number has only signed and unsigned long long overloads, so a plain unsigned would be
// ambiguous. Widening it here picks the unsigned one; signed values are cast to long long at the
// call for the same reason.
unsigned long long u(unsigned v) { return v; }

}  // namespace

// Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter becomes two escapes.
// Separators such as "/", "?" and "&" are kept, which suits a whole address but not a single query
// value. "%" is not kept: "%20" would become "%2520", so the address must not be encoded
// beforehand.
std::string XmlCommand::encodeUri(std::string_view address) {
  static constexpr std::string_view kKept = "-_.!~*'();/?:@&=+$,#";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(address.size());
  for (char ch : address) {
    // isalnum needs a non-negative value; a plain char above 127 may be negative.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || kKept.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

UrlRequest XmlCommand::getUrlRequest(const std::optional<std::string>& body,
                                     const std::optional<std::string>& endpoint, bool useGet) {
  UrlRequest r;
  // Only a missing endpoint selects the main one; an empty string that is present is used as it
  // is.
  r.url = encodeUri(endpoint ? *endpoint : currentRequestContext().mainEndpoint);
  r.body = body;
  r.method = useGet ? "GET" : "POST";
  return r;
}

UrlRequest XmlCommand::getMathsUrlRequest(const std::optional<std::string>& body,
                                          const std::optional<std::string>& endpoint,
                                          bool useGet) {
  // The maths endpoint is filled in before delegating, since getUrlRequest would otherwise fall
  // back to the main one.
  return getUrlRequest(body, endpoint ? *endpoint : currentRequestContext().mathsEndpoint, useGet);
}

// Each id is followed by a comma, the last one too: 3 and 7 give "3,7,". An empty list gives an
// empty string.
std::string XmlCommand::idList(const std::vector<unsigned>& ids) {
  std::string s;
  for (unsigned id : ids) s += std::to_string(id) + ",";
  return s;
}

// ---- Account style, in use ----

UrlRequest XmlCommand::SuiBianGuangGuang() {
  // Sends no Uid or Tag, so it can be built before anyone has signed in.
  return toMain(account("regTemp").text("ComeFrom", currentRequestContext().comeFrom));
}

// Name and password go in CDATA sections, so characters such as "&" and "<" stand in the body
// unescaped. No Uid or Tag is sent.
UrlRequest XmlCommand::getUserLogin(std::string_view userName, std::string_view password) {
  return toMain(account("Login")
                    .cdata("PassPort", userName)
                    .cdata("PassWord", password)
                    .text("ClientType", ClientTypeName));
}

UrlRequest XmlCommand::GetAd(unsigned type) {
  const Ctx c = currentRequestContext();
  return toMain(account("GetAd").text("Uid", c.userOpenID).number("Ad", u(type)).text("Tag", c.userSession));
}

UrlRequest XmlCommand::getCmd(std::string_view command, std::string_view param,
                              std::string_view endpoint) {
  // One snapshot supplies both Uid and Tag, so the pair belongs to the same sign-in.
  const Ctx c = currentRequestContext();
  const XmlBody body = account(command).text("Uid", c.userOpenID).text("Tag", c.userSession).text("Param", param);
  // An empty endpoint means the main one. It has to be tested here, because getUrlRequest would
  // take an empty string as the address itself.
  if (endpoint.empty()) return toMain(body);
  return toEndpoint(body, std::string(endpoint));
}

UrlRequest XmlCommand::GetInfo() {
  const Ctx c = currentRequestContext();
  return toMain(account("GetInfo").text("Uid", c.userOpenID).text("Tag", c.userSession));
}

// Sex and banji are signed and go through the long long overload, so a negative value keeps its
// sign. The date and address parts are strings and are sent as entered, without a range check.
UrlRequest XmlCommand::ChangeInfo(const ChangeInfoRecord& r) {
  const Ctx c = currentRequestContext();
  return toMain(account("ChangeInfo")
                    .text("Uid", c.userOpenID)
                    .text("Tag", c.userSession)
                    .text("BbName", r.bbname)
                    .number("Sex", static_cast<long long>(r.sex))
                    .number("banji", static_cast<long long>(r.banji))
                    .text("dateYear", r.dateYear)
                    .text("dateMonth", r.dateMonth)
                    .text("dateDay", r.dateDay)
                    .text("addSheng", r.addSheng)
                    .text("addShi", r.addShi)
                    .text("addQu", r.addQu));
}

// The record's T goes out as the element Type; P1 and P2 keep their names.
UrlRequest XmlCommand::Manager_Pass(const ManagerPassRecord& r) {
  const Ctx c = currentRequestContext();
  return toMain(account("Manager_Pass")
                    .text("P1", r.P1)
                    .text("P2", r.P2)
                    .text("Type", r.T)
                    .text("Uid", c.userOpenID)
                    .text("Tag", c.userSession));
}

UrlRequest XmlCommand::RecoveryAccount(std::string_view email, std::string_view tel) {
  return toMain(account("Recovery").text("email", email).text("tel", tel));
}

UrlRequest XmlCommand::getHeadUploadUrl() {
  const Ctx c = currentRequestContext();
  // This request has no body: the account travels in the query, and the method is still POST.
  // getUrlRequest encodes the joined address, so the id is added raw.
  return getUrlRequest(std::nullopt, c.headUploadEndpoint + "?UID=" + c.userOpenID);
}

// ---- Maths style, in use ----

UrlRequest XmlCommand::sxlogin() {
  return toMaths(maths("sxlogin", RootForm::A).text("Uid", currentRequestContext().uid));
}

UrlRequest XmlCommand::getLearningState() {
  return toMaths(maths("getLearningState", RootForm::B).text("Uid", currentRequestContext().uid));
}

// The course goes out as i and the stage as j.
UrlRequest XmlCommand::upDataLearningState(unsigned course, unsigned stage) {
  return toMaths(maths("upDataLearningState", RootForm::B)
                     .text("Uid", currentRequestContext().uid)
                     .number("i", u(course))
                     .number("j", u(stage)));
}

// The time is written in shortest decimal form: 1500.0 is sent as "1500" and 1234.5 as "1234.5".
UrlRequest XmlCommand::recordPracticeTime(unsigned practiceId, double milliseconds) {
  return toMaths(maths("recordPracticeTime", RootForm::B)
                     .text("Uid", currentRequestContext().uid)
                     .number("PracticeID", u(practiceId))
                     .time("Time", milliseconds));
}

// All ids share one PracticeID element as a comma list, so one request covers several practices;
// an empty list still sends the element, without content.
UrlRequest XmlCommand::getPracticeTime(const std::vector<unsigned>& practiceIds) {
  return toMaths(maths("getPracticeTime", RootForm::B)
                     .text("Uid", currentRequestContext().uid)
                     .text("PracticeID", idList(practiceIds)));
}

UrlRequest XmlCommand::getPracticeRank(const std::vector<unsigned>& practiceIds) {
  return toMaths(maths("getPracticeRank", RootForm::B)
                     .text("Uid", currentRequestContext().uid)
                     .text("PracticeID", idList(practiceIds)));
}

// The practice id is sent under the name Gameid, as in gameRankingList; the command in the root
// tells the two apart.
UrlRequest XmlCommand::practiceRankingList(unsigned page, unsigned practiceId) {
  return toMaths(maths("practicePaihang", RootForm::A)
                     .number("Page", u(page))
                     .text("Uid", currentRequestContext().uid)
                     .number("Gameid", u(practiceId)));
}

// The element here is Paperid, whereas getPaperName, sendExamTime and getExamRank write PaperID.
// XML names are case-sensitive, so the spellings are not interchangeable.
UrlRequest XmlCommand::examRankingList(unsigned page, unsigned paperId) {
  return toMaths(maths("examPaihang", RootForm::A)
                     .number("Page", u(page))
                     .text("Uid", currentRequestContext().uid)
                     .number("Paperid", u(paperId)));
}

UrlRequest XmlCommand::gameRankingList(unsigned page, unsigned gameId) {
  return toMaths(maths("GamePaihang", RootForm::A)
                     .number("Page", u(page))
                     .text("Uid", currentRequestContext().uid)
                     .number("Gameid", u(gameId)));
}

// The score is signed, unlike the ids, so a negative score is written with its minus sign.
UrlRequest XmlCommand::gameOver(long long score, unsigned gameId) {
  const XmlBody body = maths("Usergame", RootForm::A)
                           .text("Uid", currentRequestContext().uid)
                           .number("Gameid", u(gameId))
                           .number("Score", score);
  // Skips toMaths because the body needs a tail: one space follows the closing root tag, which
  // toMaths has no way to add.
  return getMathsUrlRequest(body.str(" "));
}

UrlRequest XmlCommand::getGiftInfo(unsigned giftId) {
  return toMaths(maths("getGiftInfo", RootForm::A)
                     .number("GiftID", u(giftId))
                     .text("Uid", currentRequestContext().uid));
}

UrlRequest XmlCommand::getPracticeName(unsigned course) {
  return toMaths(maths("getPracticeName", RootForm::A)
                     .number("CourseID", u(course))
                     .text("Uid", currentRequestContext().uid));
}

// Sends a time along with the id, so this is more than a lookup by id.
UrlRequest XmlCommand::getPracticeState(unsigned practiceId, double milliseconds) {
  return toMaths(maths("getPracticeState", RootForm::A)
                     .number("PracticeID", u(practiceId))
                     .time("Time", milliseconds)
                     .text("Uid", currentRequestContext().uid));
}

UrlRequest XmlCommand::getPaperName(unsigned paperId) {
  return toMaths(maths("getPaperName", RootForm::A)
                     .number("PaperID", u(paperId))
                     .text("Uid", currentRequestContext().uid));
}

UrlRequest XmlCommand::sendExamTime(unsigned paperId, double milliseconds) {
  return toMaths(maths("sendExamTime", RootForm::B)
                     .text("Uid", currentRequestContext().uid)
                     .number("PaperID", u(paperId))
                     .time("Time", milliseconds));
}

UrlRequest XmlCommand::getExamRank(unsigned paperId) {
  return toMaths(maths("getExamRank", RootForm::B)
                     .text("Uid", currentRequestContext().uid)
                     .number("PaperID", u(paperId)));
}

// ---- Builders that no screen calls ----

UrlRequest XmlCommand::UpdateSafe(std::string_view tel, std::string_view email) {
  const Ctx c = currentRequestContext();
  // The context has no ready-made address for this page, so it is joined from the service host
  // here.
  return toEndpoint(account("UpdateSafe")
                        .text("Tel", tel)
                        .text("Email", email)
                        .text("Uid", c.userOpenID)
                        .text("Tag", c.userSession),
                    joinUrl(c.serviceHost, "safety.ashx"));
}

// Carries comeFrom but no Uid or Tag, while getRegSetup2 sends both. The sign-in values must
// therefore be stored between the two steps, or the second goes out with them empty.
UrlRequest XmlCommand::getRegSetup1(std::string_view userName, std::string_view password) {
  return toMain(account("regSetup1")
                    .text("ComeFrom", currentRequestContext().comeFrom)
                    .cdata("PassPort", userName)
                    .cdata("PassWord", password));
}

UrlRequest XmlCommand::getRegSetup2(std::string_view nick, int sex, unsigned year, unsigned month,
                                    unsigned day) {
  const Ctx c = currentRequestContext();
  return toMain(account("regSetup2")
                    .cdata("Nick", nick)
                    .number("dateYear", u(year))
                    .number("dateMonth", u(month))
                    .number("dateDay", u(day))
                    .number("Sex", static_cast<long long>(sex))
                    .text("Uid", c.userOpenID)
                    .text("Tag", c.userSession));
}

namespace {

// For commands whose only fields are the signed-in account and its session.
UrlRequest uidTag(std::string_view command) {
  const Ctx c = currentRequestContext();
  return toMain(account(command).text("Uid", c.userOpenID).text("Tag", c.userSession));
}

// idName becomes the element name and is not escaped, so it must be a valid XML name; the callers
// below pass "Tid" or "Sid". The id stands between Uid and Tag.
UrlRequest siblingRead(std::string_view command, std::string_view idName, unsigned id) {
  const Ctx c = currentRequestContext();
  return toEndpoint(account(command)
                        .text("Uid", c.userOpenID)
                        .number(idName, u(id))
                        .text("Tag", c.userSession),
                    c.siblingEndpoint);
}

}  // namespace

// Only builds the request: the sign-in values in GlobalData stay as they are.
UrlRequest XmlCommand::Exit() { return uidTag("exit"); }

UrlRequest XmlCommand::zuvlogin() {
  const Ctx c = currentRequestContext();
  return toEndpoint(account("zuvlogin").text("Uid", c.userOpenID), c.siblingEndpoint);
}

// Uid is sent empty even when someone is signed in, and there is no Tag.
UrlRequest XmlCommand::Beat() { return toMain(account("Beat").text("Uid", "")); }

UrlRequest XmlCommand::StartLearn() { return uidTag("startLearn"); }

UrlRequest XmlCommand::getLearningRecord() { return uidTag("LearningRecord"); }

// The list name is itself the command in the root, so one builder serves different lists.
UrlRequest XmlCommand::BaseList(std::string_view listName, unsigned page) {
  const Ctx c = currentRequestContext();
  return toEndpoint(account(listName)
                        .text("Uid", c.userOpenID)
                        .number("Page", u(page))
                        .text("Tag", c.userSession),
                    c.siblingEndpoint);
}

UrlRequest XmlCommand::getGuanZhuUser() { return uidTag("getGuanZhuUser"); }

UrlRequest XmlCommand::SaveSItxt(std::string_view text) {
  const Ctx c = currentRequestContext();
  // The text is entity-escaped rather than put in CDATA, so markup typed by the user arrives as
  // plain characters.
  return toMain(account("SaveSItxt").text("Uid", c.userOpenID).text("Txt", text).text("Tag", c.userSession));
}

UrlRequest XmlCommand::TangShiRead(unsigned id) { return siblingRead("TangshiRead", "Tid", id); }
UrlRequest XmlCommand::ErGeRead(unsigned id) { return siblingRead("ErGeRead", "Tid", id); }
UrlRequest XmlCommand::ShiWuGroup(unsigned id) { return siblingRead("ShiWuGroup", "Sid", id); }
UrlRequest XmlCommand::ShiwuRead(unsigned id) { return siblingRead("ShiwuRead", "Tid", id); }

UrlRequest XmlCommand::TSUserList(unsigned type, unsigned page, unsigned order) {
  const Ctx c = currentRequestContext();
  // The command differs from the method name in its capitals; this string is what goes out.
  return toEndpoint(account("TSUserLiST")
                        .text("Uid", c.userOpenID)
                        .number("Aid", u(type))
                        .number("Page", u(page))
                        .number("Order", u(order))
                        .text("Tag", c.userSession),
                    c.siblingEndpoint);
}

// No fields at all, not even Uid: the body is the declaration and an empty root.
UrlRequest XmlCommand::announcement() { return toMaths(maths("gonggao", RootForm::B)); }
