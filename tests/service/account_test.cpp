/*
 * Drives the account commands over the running service, from guest login and heartbeat to profile
 * changes, recovery and bodies made by the client's own builders. Most tests start from
 * guestAndLogin(), whose Login holds the account, password, uid, tag and single-login code that
 * later requests are made of, and then judge the reply by Success, Msg and single fields. Another
 * login brings a new tag and code, so a Login kept from before it describes an older session. Two
 * tests look past the replies: one reads the database file itself, one starts the service again
 * over stored accounts.
 */
#include <sqlite3.h>

#include "com/data/CheckXml.hpp"
#include "com/data/RequestContext.hpp"
#include "com/data/XmlCommand.hpp"
#include "service_fixture.hpp"

namespace svctest {
namespace {

using AccountTest = ServiceTest;

TEST_F(AccountTest, GuestAccountLogsInWithEveryUserInfoField) {
  const Login l = guestAndLogin();
  EXPECT_GE(l.account.size(), 4u);
  EXPECT_GE(l.password.size(), 4u);
  // The login in guestAndLogin() supplies the uid and tag that this second one is compared with.
  Reply r = login(l.account, l.password);
  ASSERT_TRUE(r.ok());
  const pugi::xml_node u = r.root().child("UserInfo");
  // Only presence is checked: a pugixml node tests true when the element exists, even if it is
  // empty.
  for (const char* field : {"Uid", "Tag", "UserSex", "Face", "Email", "FaceFlag", "SSOcode", "BbName", "school_name"})
    EXPECT_TRUE(u.child(field)) << field;
  EXPECT_EQ(std::string(u.child("Uid").text().get()), l.uid);
  EXPECT_EQ(std::string(u.child("UserSex").text().get()), "0");
  // Must come with the inequality below, since a missing Tag reads as an empty string and would
  // differ from the old tag too.
  EXPECT_FALSE(std::string(u.child("Tag").text().get()).empty());
  EXPECT_NE(std::string(u.child("Tag").text().get()), l.tag);  // every login has its own tag
}

TEST_F(AccountTest, RefusedLoginsCarryTheCodesOfTheLoginHints) {
  const Login l = guestAndLogin();
  // `other` is the code that must not appear, so that a reply points to one cause only.
  struct Case {
    std::string name, password, code, other;
  };
  // Only a known name with a wrong password gives 10001; an unknown name and an empty one both
  // give 10000.
  for (const Case& c : {Case{l.account, "wrong", "Code:10001", "Code:10000"},
                        Case{"nobody-here", "whatever", "Code:10000", "Code:10001"},
                        Case{"", "", "Code:10000", "Code:10001"}}) {
    const Reply r = login(c.name, c.password);
    EXPECT_EQ(r.get("Success"), "0");
    const std::string msg = r.get("Msg");
    // The hints look for the code, and for "账号"/"密码", after the first character.
    EXPECT_GT(msg.find(c.code), 0u) << msg;
    // npos is the largest size_t, so the "after the first character" check also passes when the
    // code is absent; this line proves it is there.
    EXPECT_NE(msg.find(c.code), std::string::npos) << msg;
    EXPECT_EQ(msg.find(c.other), std::string::npos) << msg;
    const char* word = c.code == "Code:10001" ? "密码" : "账号";
    EXPECT_GT(msg.find(word), 0u);
    EXPECT_NE(msg.find(word), std::string::npos);
  }
}

TEST_F(AccountTest, PasswordsAreStoredHashed) {
  const Login l = guestAndLogin();
  // The service is dropped before the test opens the file through its own connection, so no
  // request can follow in this test.
  service_.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "service.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pass_hash FROM accounts", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // Copied at once, because SQLite's column text is no longer valid after the statement is
  // finalized.
  const std::string hash = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  // rfind with position 0 can match only at the start, so this is a prefix test for an encoded
  // Argon2 hash.
  EXPECT_EQ(hash.rfind("$argon2", 0), 0u);
  EXPECT_EQ(hash.find(l.password), std::string::npos);
}

TEST_F(AccountTest, HeartbeatMatchesUntilTheAccountIsTakenOver) {
  const Login first = guestAndLogin();
  Reply hb = account("<root name=\"HeartBeat\">" + uidTag(first) + "<Param></Param></root>");
  ASSERT_TRUE(hb.ok()) << hb.body;
  EXPECT_EQ(hb.get("HB"), first.sso);
  EXPECT_EQ(hb.get("MsgCount"), "0");
  // Sets the count in the service directly; the next heartbeat must report it.
  service_->setMessageCount(std::stoll(first.uid), 4);
  EXPECT_EQ(account("<root name=\"HeartBeat\">" + uidTag(first) + "<Param></Param></root>").get("MsgCount"), "4");

  // A login elsewhere changes the single-login code; the first login's heartbeat sees it differ.
  ASSERT_TRUE(login(first.account, first.password).ok());
  // The old tag is still accepted here. The takeover shows only in HB, which no longer equals the
  // code the first login was given.
  hb = account("<root name=\"HeartBeat\">" + uidTag(first) + "<Param></Param></root>");
  ASSERT_TRUE(hb.ok());
  EXPECT_NE(hb.get("HB"), first.sso);

  // The test hook does the same without a second login.
  Reply again = login(first.account, first.password);
  const std::string sso = again.root().child("UserInfo").child("SSOcode").text().get();
  // Only the tag is replaced; second.sso stays that of the first login, which is why the new code
  // is kept in `sso` and compared below.
  Login second = first;
  second.tag = again.root().child("UserInfo").child("Tag").text().get();
  service_->kick(std::stoll(first.uid));
  hb = account("<root name=\"HeartBeat\">" + uidTag(second) + "<Param></Param></root>");
  ASSERT_TRUE(hb.ok());
  EXPECT_NE(hb.get("HB"), sso);
}

TEST_F(AccountTest, SignedInCommandsNeedTheRightTag) {
  const Login l = guestAndLogin();
  Login forged = l;
  // The uid stays right and only the tag is foreign, so knowing a uid must not be enough.
  forged.tag = "0123";
  for (const char* cmd : {"HeartBeat", "getGongGao", "GetInfo"}) {
    SCOPED_TRACE(cmd);
    EXPECT_TRUE(account(std::string("<root name=\"") + cmd + "\">" + uidTag(l) + "<Param>140</Param></root>").ok());
    const Reply bad = account(std::string("<root name=\"") + cmd + "\">" + uidTag(forged) + "<Param></Param></root>");
    EXPECT_EQ(bad.get("Success"), "0");
    EXPECT_FALSE(bad.get("Msg").empty());
  }
  const Reply notices = account("<root name=\"getGongGao\">" + uidTag(l) + "<Param>140</Param></root>");
  EXPECT_TRUE(notices.root().child("Message"));
}

TEST_F(AccountTest, AdsAnswerEvenBeforeTheFirstLogin) {
  // No login happens in this test and Uid and Tag are sent empty, so the answer cannot depend on a
  // session.
  const Reply r = account("<root name=\"GetAd\"><Uid></Uid><Ad>5</Ad><Tag></Tag></root>");
  ASSERT_TRUE(r.ok());
  const pugi::xml_node item = r.root().child("Items");
  EXPECT_STREQ(item.attribute("Show_flag").value(), "2");
  const std::string file = item.attribute("File").value();
  // The picture address must begin with the service's own base address; the file name after
  // "info_" is left open.
  EXPECT_EQ(file.rfind(service_->baseUrl() + "/site/appmsg/android/info_", 0), 0u) << file;
  EXPECT_TRUE(item.attribute("Url"));
  EXPECT_TRUE(item.attribute("Ver"));
}

TEST_F(AccountTest, ProfileAndPasswordChangesAreKept) {
  const Login l = guestAndLogin();
  Reply r = account("<root name=\"ChangeInfo\">" + uidTag(l) +
                    "<BbName>小明</BbName><Sex>1</Sex><banji>3</banji><dateYear>2019</dateYear>"
                    "<dateMonth>5</dateMonth><dateDay>7</dateDay><addSheng>北京</addSheng>"
                    "<addShi>北京市</addShi><addQu>东城区</addQu></root>");
  ASSERT_TRUE(r.ok()) << r.body;
  r = account("<root name=\"GetInfo\">" + uidTag(l) + "</root>");
  EXPECT_EQ(r.get("dateYear"), "2019");
  // What ChangeInfo takes as banji comes back from GetInfo as ClassID.
  EXPECT_EQ(r.get("ClassID"), "3");
  EXPECT_EQ(r.get("addQu"), "东城区");
  // Read through a login because UserInfo carries BbName too. That login makes a newer tag, yet
  // the requests below go on with l's, so the older session has to stay valid.
  EXPECT_EQ(login(l.account, l.password).root().child("UserInfo").child("BbName").text().get(),
            std::string("小明"));

  // Eleven characters are refused where the two-character name above was accepted.
  r = account("<root name=\"ChangeInfo\">" + uidTag(l) +
              "<BbName>一二三四五六七八九十一</BbName><Sex>1</Sex><banji>3</banji></root>");
  EXPECT_EQ(r.get("Success"), "0");

  const auto change = [&](const std::string& oldPass, const std::string& newPass) {
    return account("<root name=\"Manager_Pass\"><P1>" + oldPass + "</P1><P2>" + newPass +
                   "</P2><Type>0</Type>" + uidTag(l) + "</root>");
  };
  // A refused change must leave the password alone: the later calls give l.password as the old one
  // and would fail otherwise.
  r = change("wrong", "abcd1234");
  EXPECT_EQ(r.get("Success"), "0");
  EXPECT_FALSE(r.get("Msg").empty());
  // Here the old password is right and the three-character new one is the reason for the refusal.
  EXPECT_EQ(change(l.password, "abc").get("Success"), "0");
  ASSERT_TRUE(change(l.password, "abcd1234").ok());
  EXPECT_FALSE(login(l.account, l.password).ok());
  EXPECT_TRUE(login(l.account, "abcd1234").ok());
}

TEST_F(AccountTest, RecoveryNamesTheAccountOfAKnownMailAndPhone) {
  const Login l = guestAndLogin();
  // Recovery sends neither uid nor tag, so mail and phone have to be stored first, through a
  // different path.
  ASSERT_TRUE(post("/safety.ashx", "<root name=\"UpdateSafe\"><Tel>13900000000</Tel><Email>m@x.cn</Email>" +
                                       uidTag(l) + "</root>").ok());
  Reply r = account("<root name=\"Recovery\"><email>m@x.cn</email><tel>13900000000</tel></root>");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.get("Useraccount"), l.account);
  // Empty values must not count as a match for an account.
  r = account("<root name=\"Recovery\"><email></email><tel></tel></root>");
  EXPECT_EQ(r.get("Success"), "0");
  EXPECT_FALSE(r.get("Msg").empty());
}

TEST_F(AccountTest, BuilderBodiesArriveUnchangedAndRepliesPassTheCheck) {
  setRequestContextSource([] {
    RequestContext c;
    c.mainEndpoint = "/main.ashx";
    return c;
  });
  // The name holds markup characters and the password holds "]]>", which would end a CDATA section
  // early, so a body that pasted either in raw would be broken or altered.
  const std::string name = "a&b<c>d", password = "p]]>q&<";
  const UrlRequest reg = XmlCommand::getRegSetup1(name, password);
  ASSERT_TRUE(CheckXml(std::string_view(post(reg.url, *reg.body).body)).success);
  const UrlRequest req = XmlCommand::getUserLogin(name, password);
  const DataResult ok = CheckXml(std::string_view(post(req.url, *req.body).body));
  EXPECT_TRUE(ok.success) << ok.msg;
  // The right password without its last character. If that "<" were lost on the way, both
  // passwords would be the same and this login would succeed.
  const UrlRequest bad = XmlCommand::getUserLogin(name, "p]]>q&");
  const DataResult refused = CheckXml(std::string_view(post(bad.url, *bad.body).body));
  EXPECT_FALSE(refused.success);
  // 10001 rather than 10000 also shows that the name with its markup characters was found.
  EXPECT_NE(refused.msg.find("Code:10001"), std::string::npos);
  // The source is set outside the fixture, so it is taken out again for the tests that follow.
  setRequestContextSource(nullptr);
}

TEST_F(AccountTest, AccountsSurviveARestart) {
  const Login l = guestAndLogin();
  // Brings the service up again; the login can succeed only from what was stored before.
  start();
  EXPECT_TRUE(login(l.account, l.password).ok());
}

}  // namespace
}  // namespace svctest
