// Account commands of the main endpoint: guest account, login, ads, notices, heartbeat, profile,
// password change, recovery.
#include <algorithm>
#include <optional>

#include "command_support.hpp"

namespace svc {

namespace {

// Answers the account commands of the main endpoint. ServiceCore::account parses the body and
// builds one AccountCommands for the request, whose run() picks a handler by command name.
// Commands that need a login pass through signedIn, which turns Uid and Tag into an account read
// from the store. Handlers answer with an XmlReply or a refusal text, and those that save client
// fields check them first. Quota, failed-try counters and clock are shared through ServiceCore.
constexpr const char* kNoAccount = "登入失败:账号不存在(Code:10000)";
constexpr const char* kWrongPassword = "登入失败:密码错误(Code:10001)";
// The length limits are compared with utf8Length, not with the byte size. The refusal texts spell
// out 4-32, 4-16 and 10 themselves, so a changed limit needs its text changed too.
constexpr size_t kMaxNameLength = 32;
constexpr size_t kMinPassword = 4, kMaxPassword = 16;
constexpr size_t kMaxBabyName = 10;
constexpr size_t kMaxField = 64;

const std::vector<std::string>& notices() {
  static const std::vector<std::string> n = {
      "欢迎来到数学乐园,每天学一课,天天有进步!",
      "学完一课就能得到一份礼物,快去礼物册看看吧!",
      "小朋友,学习一会儿记得让眼睛休息一下哦!",
  };
  return n;
}

// Keeps references only, so the command, base and peer must outlive the object; it is meant to be
// used within one request.
class AccountCommands {
 public:
  AccountCommands(ServiceCore& core, Store& store, const Command& c, const std::string& base,
                  const std::string& peer)
      : core_(core), store_(store), c_(c), base_(base), peer_(peer) {}

  // Names match exactly, case included. regTemp, Login, GetAd, Recovery and regSetup1 run without
  // a session; a command that acts for a signed-in account belongs inside signedIn.
  Outcome run() {
    const std::string& n = c_.name;
    if (n == "regTemp") return guest();
    if (n == "Login") return login();
    if (n == "GetAd") return ads();
    if (n == "getGongGao") return signedIn([&](const Account&) { return noticesReply(); });
    if (n == "HeartBeat") return signedIn([&](const Account& a) { return heartbeat(a); });
    if (n == "GetInfo") return signedIn([&](const Account& a) { return info(a); });
    if (n == "ChangeInfo") return signedIn([&](const Account& a) { return changeInfo(a); });
    if (n == "Manager_Pass") return signedIn([&](const Account& a) { return changePassword(a); });
    if (n == "Recovery") return recovery();
    if (n == "UpdateSafe") return signedIn([&](const Account& a) { return updateSafe(a); });
    if (n == "regSetup1") return registerNamed();
    if (n == "regSetup2") return signedIn([&](const Account& a) { return registerProfile(a); });
    if (n == "exit") return signedIn([&](const Account& a) { return logout(a); });
    return refuse(n, kUnknownCommand);
  }

 private:
  // Calls f only if Uid and Tag name a valid session whose account is found; otherwise f never
  // runs. The account is read before f, so writes made by f do not show in it.
  template <class F>
  Outcome signedIn(F&& f) {
    // The 2^53 cap keeps the id well inside long long, so the casts below cannot overflow.
    const auto uid = parseUnsigned(c_.get("Uid"), 1ull << 53);
    const std::string tag = c_.get("Tag");
    if (!uid || tag.empty() || !store_.sessionValid(static_cast<long long>(*uid), tag))
      return refuse(c_.name, kNotSignedIn);
    const auto a = store_.accountById(static_cast<long long>(*uid));
    if (!a) return refuse(c_.name, kNotSignedIn);
    return f(*a);
  }

  Outcome guest() {
    // Asked before any password is hashed, so a peer over its quota costs little work.
    if (!core_.guestQuota().take(peer_, core_.options().clock()))
      return refuse(c_.name, "创建游客账号过于频繁,请稍后再试");
    // A uid of 0 means that no account was made, as with a name already taken, so another random
    // name is tried, up to eight times. A draw of 2345678 gives yk12345678.
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string name = "yk" + std::to_string(10000000 + randomBelow(90000000));
      const std::string password = randomPassword(8);
      const long long uid = store_.createAccount(name, hashPassword(password, core_.options().hashCost),
                                                 randomHex(8), core_.nowText());
      if (uid == 0) continue;
      Profile p;
      p.bbname = "宝宝";
      store_.setProfile(uid, p);
      XmlReply r;
      // The store gets only the hash, so this reply is the client's one chance to learn the
      // generated password.
      r.add("Account", name).add("Password", password).add("Uid", uid);
      return reply(c_, std::move(r));
    }
    return refuse(c_.name, "创建账号失败,请稍后再试");
  }

  Outcome login() {
    const std::string passport = c_.get("PassPort");
    const auto now = core_.options().clock();
    // The longer of two waits counts, one for the account name and one for the address, so
    // changing only one of them does not escape the other. This comes before the lookup and the
    // password check.
    const auto wait = std::max(core_.accountTries().wait(passport, now), core_.addressTries().wait(peer_, now));
    // Milliseconds are rounded up to whole seconds: 1 becomes 1 and 1500 becomes 2, so a wait is
    // never announced as 0.
    if (wait.count() > 0)
      return refuse(c_.name, "登入失败:尝试次数过多,请" + std::to_string((wait.count() + 999) / 1000) + "秒后再试");
    const auto a = store_.accountByName(passport);
    const bool known = a.has_value();
    // The order matters: with no account found, the test stops before a is dereferenced.
    if (!known || !verifyPassword(a->passHash, c_.get("PassWord"))) {
      core_.accountTries().failed(passport, now);
      core_.addressTries().failed(peer_, now);
      return refuse(c_.name, known ? kWrongPassword : kNoAccount);
    }
    // Only the name's failures are cleared. Those of the address stay, so one good login does not
    // wipe out failures on other names.
    core_.accountTries().clear(passport);
    // A new login takes over: the single-login code changes, so earlier logins see it differ.
    const std::string tag = randomHex(16);
    const std::string sso = randomHex(8);
    store_.setSso(a->uid, sso);
    store_.addSession(tag, a->uid, std::chrono::duration_cast<std::chrono::milliseconds>(
                                       core_.options().clock().time_since_epoch()).count());
    XmlReply r;
    pugi::xml_node u = r.element("UserInfo");
    auto child = [&](const char* name, const std::string& value) {
      u.append_child(name).text().set(value.c_str());
    };
    child("Uid", std::to_string(a->uid));
    child("Tag", tag);
    child("UserSex", std::to_string(a->profile.sex));
    child("Face", a->hasFace ? faceUrl(a->uid) : "");
    child("Email", a->email);
    child("FaceFlag", a->hasFace ? "1" : "0");
    // The fresh code, not a->sso: a was read before setSso and still holds the former one.
    child("SSOcode", sso);
    child("BbName", a->profile.bbname);
    child("school_name", a->school.schoolName);
    return reply(c_, std::move(r));
  }

  // Answered whatever the sign-in: the login asks for ads with the ids it held before.
  Outcome ads() {
    XmlReply r;
    pugi::xml_node item = r.element("Items");
    const std::string site = base_ + "/site/";
    item.append_attribute("Show_flag") = "2";
    item.append_attribute("File") = (site + core_.options().adArt).c_str();
    item.append_attribute("Url") = (site + "aproduct.html").c_str();
    item.append_attribute("Ver") = "1.1";
    return reply(c_, std::move(r));
  }

  Outcome noticesReply() {
    XmlReply r;
    for (const std::string& n : notices()) r.add("Message", n);
    return reply(c_, std::move(r));
  }

  Outcome heartbeat(const Account& a) {
    XmlReply r;
    // HB carries the account's current single-login code. After a login elsewhere it differs from
    // the SSOcode an earlier client received.
    r.add("MsgCount", core_.messageCount(a.uid)).add("HB", a.sso);
    return reply(c_, std::move(r));
  }

  Outcome info(const Account& a) {
    const Profile& p = a.profile;
    XmlReply r;
    r.add("dateYear", p.year).add("dateMonth", p.month).add("dateDay", p.day);
    r.add("ClassID", static_cast<long long>(p.classId));
    r.add("addSheng", p.sheng).add("addShi", p.shi).add("addQu", p.qu);
    r.add("BbName", p.bbname).add("UserSex", static_cast<long long>(p.sex));
    return reply(c_, std::move(r));
  }

  // Edits a copy of the profile and saves it after the last check, so a refused request leaves the
  // stored one unchanged.
  Outcome changeInfo(const Account& a) {
    Profile p = a.profile;
    p.bbname = c_.get("BbName");
    if (utf8Length(p.bbname) > kMaxBabyName) return refuse(c_.name, "宝宝昵称最多允许10个字符");
    const auto sex = parseInteger(c_.get("Sex"));
    const auto banji = parseInteger(c_.get("banji"));
    // These ranges also make the casts to int below exact; a Sex of 2 or a banji of 13 is refused.
    if (!sex || *sex < -1 || *sex > 1 || !banji || *banji < -1 || *banji > 12)
      return refuse(c_.name, "资料数据错误");
    p.sex = static_cast<int>(*sex);
    p.classId = static_cast<int>(*banji);
    p.year = c_.get("dateYear");
    p.month = c_.get("dateMonth");
    p.day = c_.get("dateDay");
    p.sheng = c_.get("addSheng");
    p.shi = c_.get("addShi");
    p.qu = c_.get("addQu");
    // Only the length is limited, so readers of a profile cannot assume that the date fields are
    // numbers or form a real date.
    for (const std::string* f : {&p.year, &p.month, &p.day, &p.sheng, &p.shi, &p.qu})
      if (utf8Length(*f) > kMaxField) return refuse(c_.name, "资料数据错误");
    store_.setProfile(a.uid, p);
    XmlReply r;
    r.add("Msg", "数据保存成功!");
    return reply(c_, std::move(r));
  }

  Outcome changePassword(const Account& a) {
    if (c_.get("Type") != "0") return refuse(c_.name, "不支持的操作");
    // The old password is required even within a valid session, so holding a Tag is not enough to
    // change it.
    if (!verifyPassword(a.passHash, c_.get("P1"))) return refuse(c_.name, "原密码错误!");
    const std::string next = c_.get("P2");
    const size_t n = utf8Length(next);
    if (n < kMinPassword || n > kMaxPassword) return refuse(c_.name, "新密码长度不对,长度为4-16位");
    store_.setPassword(a.uid, hashPassword(next, core_.options().hashCost));
    return reply(c_, XmlReply());
  }

  Outcome recovery() {
    const auto uid = store_.accountByRecovery(c_.get("email"), c_.get("tel"));
    if (!uid) return refuse(c_.name, "找不到与该邮箱和手机号相符的账号");
    const auto a = store_.accountById(*uid);
    XmlReply r;
    // The account is looked up again by id; if that finds nothing, the name goes out empty instead
    // of an empty optional being dereferenced.
    r.add("Useraccount", a ? a->name : "");
    return reply(c_, std::move(r));
  }

  Outcome updateSafe(const Account& a) {
    const std::string tel = c_.get("Tel"), email = c_.get("Email");
    if (utf8Length(tel) > kMaxField || utf8Length(email) > kMaxField) return refuse(c_.name, "资料数据错误");
    // Both values are written together, so a client changing one has to send the other as well.
    store_.setSafety(a.uid, tel, email);
    return reply(c_, XmlReply());
  }

  // Opens no session: the reply has no Tag, so the client must call Login before regSetup2, which
  // needs one.
  Outcome registerNamed() {
    const std::string name = c_.get("PassPort"), password = c_.get("PassWord");
    const size_t n = utf8Length(name), pn = utf8Length(password);
    if (n < 4 || n > kMaxNameLength) return refuse(c_.name, "账号长度不对,长度为4-32位");
    if (pn < kMinPassword || pn > kMaxPassword) return refuse(c_.name, "密码长度不对,长度为4-16位");
    // There is no lookup beforehand; the store reports a taken name by returning 0.
    const long long uid = store_.createAccount(name, hashPassword(password, core_.options().hashCost),
                                               randomHex(8), core_.nowText());
    if (uid == 0) return refuse(c_.name, "该账号已被注册");
    Profile p;
    p.bbname = "宝宝";
    store_.setProfile(uid, p);
    XmlReply r;
    r.add("Uid", uid).add("Account", name);
    return reply(c_, std::move(r));
  }

  // Starts from the stored profile, so classId, sheng, shi and qu, which are not read here, keep
  // their values. The nickname comes from Nick, where changeInfo reads BbName.
  Outcome registerProfile(const Account& a) {
    Profile p = a.profile;
    p.bbname = c_.get("Nick");
    if (utf8Length(p.bbname) > kMaxBabyName) return refuse(c_.name, "宝宝昵称最多允许10个字符");
    const auto sex = parseInteger(c_.get("Sex"));
    if (!sex || *sex < -1 || *sex > 1) return refuse(c_.name, "资料数据错误");
    p.sex = static_cast<int>(*sex);
    p.year = c_.get("dateYear");
    p.month = c_.get("dateMonth");
    p.day = c_.get("dateDay");
    for (const std::string* f : {&p.year, &p.month, &p.day})
      if (utf8Length(*f) > kMaxField) return refuse(c_.name, "资料数据错误");
    store_.setProfile(a.uid, p);
    return reply(c_, XmlReply());
  }

  Outcome logout(const Account& a) {
    // Tag is the one signedIn has just checked, so the session ended is the caller's own.
    store_.endSession(a.uid, c_.get("Tag"));
    return reply(c_, XmlReply());
  }

  std::string faceUrl(long long uid) const { return base_ + "/faces/" + std::to_string(uid) + ".jpg"; }

  ServiceCore& core_;
  Store& store_;
  const Command& c_;
  const std::string& base_;
  const std::string& peer_;
};

}  // namespace

// Parsing yields either a Command or the reason it failed; a failure is refused under an empty
// name, since no command name is known yet.
Outcome ServiceCore::account(std::string_view body, const std::string& base, const std::string& peer) {
  auto parsed = parseCommand(body);
  if (auto* why = std::get_if<std::string>(&parsed)) return refuse("", *why);
  return AccountCommands(*this, store_, std::get<Command>(parsed), base, peer).run();
}

}  // namespace svc
