/*
 * Builds requests through the XmlCommand and XmlCommandSchool functions and compares method, URL
 * and body with literal expectations. The first fixture installs a RequestContext source, so the
 * builders read a context the test controls. The last test removes that source and checks that the
 * builders then take their ids and endpoints from GlobalData after init(). Both the source and
 * GlobalData are shared by the whole process, so each test has to put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "com/data/GlobalData.hpp"
#include "com/data/RequestContext.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/data/XmlCommandSchool.hpp"

namespace {

// In the table below every body for the maths endpoint starts with this declaration and no other
// body does. No line break follows it; the root comes straight after.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// The whole text of an element, over every CDATA section in it.
std::string textOf(pugi::xml_node n) {
  std::string s;
  // A value holding "]]>" is written as several CDATA sections, and pugixml's text() would return
  // only the first. Joining the children restores it: "x]]" and ">y" give "x]]>y".
  for (pugi::xml_node t : n.children()) s += t.value();
  return s;
}

class XmlCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda copies ctx each time it is called, so a test may change a field and the next
    // request built will show it.
    setRequestContextSource([this] { return ctx; });
    ctx.userOpenID = "1001";
    // The ampersand makes missing escaping visible: in the bodies this must appear as tag&amp;9.
    ctx.userSession = "tag&9";
    ctx.uid = "2002";  // the maths id; the same value in a run, apart here so a swap shows
    ctx.mainEndpoint = "http://127.0.0.1:8080/main.ashx";
    ctx.mathsEndpoint = "http://127.0.0.1:8080/durudo.ashx";
    ctx.siblingEndpoint = "http://127.0.0.1:8080/zuvia.ashx";
    ctx.headUploadEndpoint = "http://127.0.0.1:8081/Upfile.ashx";
    // The safety and school commands have no endpoint field of their own here. Their expected URLs
    // are this host plus safety.ashx or school.ashx, with exactly one slash between.
    ctx.serviceHost = "http://127.0.0.1:8080/";
  }
  // The source captures this fixture, so it must be removed before the fixture is destroyed;
  // otherwise a later build would read a dead object.
  void TearDown() override { setRequestContextSource(nullptr); }
  RequestContext ctx;
};

// The request is built by a function rather than stored, so it is made inside the loop, under the
// trace that names its case.
struct Case {
  const char* name;
  std::function<UrlRequest()> build;
  std::string endpoint;
  std::string body;
};

// Pins bodies as whole strings, so spacing counts: some roots are written name="..." and others
// name = "...", and the score upload ends with a blank after the root. An edit that only tidies
// the XML fails here.
TEST_F(XmlCommandTest, BodiesAreExactToTheByte) {
  // These repeat the addresses given in SetUp as literals, so the two places must be changed
  // together.
  const std::string M = "http://127.0.0.1:8080/main.ashx";
  const std::string D = "http://127.0.0.1:8080/durudo.ashx";
  const std::string Z = "http://127.0.0.1:8080/zuvia.ashx";
  // Maths and school bodies that carry a Uid use 2002; the others use 1001, except Beat, whose Uid
  // is empty. Credentials go into CDATA, where each "]]>" is cut after its brackets: "p]]>q]]>"
  // becomes the sections "p]]", ">q]]" and ">". Other text is entity-escaped, as "old<" to
  // old&lt;. Id lists end in a comma, so {4, 5} gives "4,5,", and a time prints decimals only if
  // it has them: 12345, but 1234.5.
  const std::vector<Case> cases = {
      {"guest", [] { return XmlCommand::SuiBianGuangGuang(); }, M,
       "<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>"},
      {"login escapes into CDATA and splits ]]>",
       [] { return XmlCommand::getUserLogin("a&b<c>", "p]]>q]]>"); }, M,
       "<root name=\"Login\"><PassPort><![CDATA[a&b<c>]]></PassPort>"
       "<PassWord><![CDATA[p]]]]><![CDATA[>q]]]]><![CDATA[>]]></PassWord>"
       "<ClientType>dovazevorivar</ClientType></root>"},
      {"ads", [] { return XmlCommand::GetAd(5); }, M,
       "<root name=\"GetAd\"><Uid>1001</Uid><Ad>5</Ad><Tag>tag&amp;9</Tag></root>"},
      {"notices", [] { return XmlCommand::getCmd("getGongGao", "140"); }, M,
       "<root name=\"getGongGao\"><Uid>1001</Uid><Tag>tag&amp;9</Tag><Param>140</Param></root>"},
      {"heartbeat", [] { return XmlCommand::getCmd("HeartBeat"); }, M,
       "<root name=\"HeartBeat\"><Uid>1001</Uid><Tag>tag&amp;9</Tag><Param></Param></root>"},
      {"getCmd to another endpoint", [] { return XmlCommand::getCmd("x", "<p>", "http://h/o.ashx"); },
       "http://h/o.ashx", "<root name=\"x\"><Uid>1001</Uid><Tag>tag&amp;9</Tag><Param>&lt;p&gt;</Param></root>"},
      {"profile", [] { return XmlCommand::GetInfo(); }, M,
       "<root name=\"GetInfo\"><Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"profile save",
       [] {
         // The values are matched by position and come out in the same order. The 1 becomes Sex
         // and the 3 banji; both are plain numbers, so swapping them would still compile and only
         // the body comparison would show it.
         return XmlCommand::ChangeInfo({"小&明", 1, 3, "2019", "5", "7", "北京", "北京市", "东城区"});
       },
       M,
       "<root name=\"ChangeInfo\"><Uid>1001</Uid><Tag>tag&amp;9</Tag><BbName>小&amp;明</BbName>"
       "<Sex>1</Sex><banji>3</banji><dateYear>2019</dateYear><dateMonth>5</dateMonth>"
       "<dateDay>7</dateDay><addSheng>北京</addSheng><addShi>北京市</addShi><addQu>东城区</addQu></root>"},
      {"password change", [] { return XmlCommand::Manager_Pass({"old<", "new>", "0"}); }, M,
       "<root name=\"Manager_Pass\"><P1>old&lt;</P1><P2>new&gt;</P2><Type>0</Type>"
       "<Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"recovery", [] { return XmlCommand::RecoveryAccount("a@b.c", "123"); }, M,
       "<root name=\"Recovery\"><email>a@b.c</email><tel>123</tel></root>"},
      {"module login", [] { return XmlCommand::sxlogin(); }, D,
       kDecl + "<root name=\"sxlogin\"><Uid>2002</Uid></root>"},
      {"learning state", [] { return XmlCommand::getLearningState(); }, D,
       kDecl + "<root name = \"getLearningState\"><Uid>2002</Uid></root>"},
      {"learning state update", [] { return XmlCommand::upDataLearningState(12, 3); }, D,
       kDecl + "<root name = \"upDataLearningState\"><Uid>2002</Uid><i>12</i><j>3</j></root>"},
      {"practice time", [] { return XmlCommand::recordPracticeTime(34, 12345); }, D,
       kDecl + "<root name = \"recordPracticeTime\"><Uid>2002</Uid><PracticeID>34</PracticeID>"
               "<Time>12345</Time></root>"},
      {"fractional time", [] { return XmlCommand::recordPracticeTime(1, 1234.5); }, D,
       kDecl + "<root name = \"recordPracticeTime\"><Uid>2002</Uid><PracticeID>1</PracticeID>"
               "<Time>1234.5</Time></root>"},
      {"two practice times", [] { return XmlCommand::getPracticeTime({4, 5}); }, D,
       kDecl + "<root name = \"getPracticeTime\"><Uid>2002</Uid><PracticeID>4,5,</PracticeID></root>"},
      {"one practice time", [] { return XmlCommand::getPracticeTime({1}); }, D,
       kDecl + "<root name = \"getPracticeTime\"><Uid>2002</Uid><PracticeID>1,</PracticeID></root>"},
      {"practice ranks", [] { return XmlCommand::getPracticeRank({1, 2, 3}); }, D,
       kDecl + "<root name = \"getPracticeRank\"><Uid>2002</Uid><PracticeID>1,2,3,</PracticeID></root>"},
      {"practice ranking", [] { return XmlCommand::practiceRankingList(2, 7); }, D,
       kDecl + "<root name=\"practicePaihang\"><Page>2</Page><Uid>2002</Uid><Gameid>7</Gameid></root>"},
      {"exam ranking", [] { return XmlCommand::examRankingList(1, 48); }, D,
       kDecl + "<root name=\"examPaihang\"><Page>1</Page><Uid>2002</Uid><Paperid>48</Paperid></root>"},
      {"game ranking", [] { return XmlCommand::gameRankingList(3, 1007); }, D,
       kDecl + "<root name=\"GamePaihang\"><Page>3</Page><Uid>2002</Uid><Gameid>1007</Gameid></root>"},
      {"score upload ends with a blank", [] { return XmlCommand::gameOver(250, 1001); }, D,
       kDecl + "<root name=\"Usergame\"><Uid>2002</Uid><Gameid>1001</Gameid><Score>250</Score></root> "},
      {"gift", [] { return XmlCommand::getGiftInfo(9); }, D,
       kDecl + "<root name=\"getGiftInfo\"><GiftID>9</GiftID><Uid>2002</Uid></root>"},
      {"practice names", [] { return XmlCommand::getPracticeName(12); }, D,
       kDecl + "<root name=\"getPracticeName\"><CourseID>12</CourseID><Uid>2002</Uid></root>"},
      {"practice state", [] { return XmlCommand::getPracticeState(34, 9000); }, D,
       kDecl + "<root name=\"getPracticeState\"><PracticeID>34</PracticeID><Time>9000</Time>"
               "<Uid>2002</Uid></root>"},
      {"paper name", [] { return XmlCommand::getPaperName(8); }, D,
       kDecl + "<root name=\"getPaperName\"><PaperID>8</PaperID><Uid>2002</Uid></root>"},
      {"exam time", [] { return XmlCommand::sendExamTime(8, 61000); }, D,
       kDecl + "<root name = \"sendExamTime\"><Uid>2002</Uid><PaperID>8</PaperID><Time>61000</Time></root>"},
      {"exam rank", [] { return XmlCommand::getExamRank(8); }, D,
       kDecl + "<root name = \"getExamRank\"><Uid>2002</Uid><PaperID>8</PaperID></root>"},
      {"notices of the maths side have an empty root", [] { return XmlCommand::announcement(); }, D,
       kDecl + "<root name = \"gonggao\"></root>"},
      // Builders that no screen calls.
      {"safety", [] { return XmlCommand::UpdateSafe("139", "m@x"); },
       "http://127.0.0.1:8080/safety.ashx",
       "<root name=\"UpdateSafe\"><Tel>139</Tel><Email>m@x</Email><Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"register 1", [] { return XmlCommand::getRegSetup1("kid", "]]>"); }, M,
       "<root name=\"regSetup1\"><ComeFrom>dovazevorivar</ComeFrom><PassPort><![CDATA[kid]]></PassPort>"
       "<PassWord><![CDATA[]]]]><![CDATA[>]]></PassWord></root>"},
      {"register 2", [] { return XmlCommand::getRegSetup2("a]]>b", 0, 2018, 2, 3); }, M,
       "<root name=\"regSetup2\"><Nick><![CDATA[a]]]]><![CDATA[>b]]></Nick><dateYear>2018</dateYear>"
       "<dateMonth>2</dateMonth><dateDay>3</dateDay><Sex>0</Sex><Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"exit", [] { return XmlCommand::Exit(); }, M,
       "<root name=\"exit\"><Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"sibling login", [] { return XmlCommand::zuvlogin(); }, Z,
       "<root name=\"zuvlogin\"><Uid>1001</Uid></root>"},
      {"beat", [] { return XmlCommand::Beat(); }, M, "<root name=\"Beat\"><Uid></Uid></root>"},
      {"start learn", [] { return XmlCommand::StartLearn(); }, M,
       "<root name=\"startLearn\"><Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"learning record", [] { return XmlCommand::getLearningRecord(); }, M,
       "<root name=\"LearningRecord\"><Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"base list", [] { return XmlCommand::BaseList("myList"); }, Z,
       "<root name=\"myList\"><Uid>1001</Uid><Page>1</Page><Tag>tag&amp;9</Tag></root>"},
      {"followed", [] { return XmlCommand::getGuanZhuUser(); }, M,
       "<root name=\"getGuanZhuUser\"><Uid>1001</Uid><Tag>tag&amp;9</Tag></root>"},
      {"save text", [] { return XmlCommand::SaveSItxt("1<2"); }, M,
       "<root name=\"SaveSItxt\"><Uid>1001</Uid><Txt>1&lt;2</Txt><Tag>tag&amp;9</Tag></root>"},
      {"poem", [] { return XmlCommand::TangShiRead(); }, Z,
       "<root name=\"TangshiRead\"><Uid>1001</Uid><Tid>0</Tid><Tag>tag&amp;9</Tag></root>"},
      {"song", [] { return XmlCommand::ErGeRead(4); }, Z,
       "<root name=\"ErGeRead\"><Uid>1001</Uid><Tid>4</Tid><Tag>tag&amp;9</Tag></root>"},
      {"thing group", [] { return XmlCommand::ShiWuGroup(2); }, Z,
       "<root name=\"ShiWuGroup\"><Uid>1001</Uid><Sid>2</Sid><Tag>tag&amp;9</Tag></root>"},
      {"thing", [] { return XmlCommand::ShiwuRead(3); }, Z,
       "<root name=\"ShiwuRead\"><Uid>1001</Uid><Tid>3</Tid><Tag>tag&amp;9</Tag></root>"},
      {"user list", [] { return XmlCommand::TSUserList(2, 5); }, Z,
       "<root name=\"TSUserLiST\"><Uid>1001</Uid><Aid>2</Aid><Page>5</Page><Order>0</Order>"
       "<Tag>tag&amp;9</Tag></root>"},
      {"school info", [] { return XmlCommandSchool::getCmd("getSchoolInfo", "1001"); },
       "http://127.0.0.1:8080/school.ashx",
       "<root name=\"getSchoolInfo\"><Uid>2002</Uid><Param>1001</Param></root>"},
      {"school assignment", [] { return XmlCommandSchool::getCmd("getSchoolSX"); },
       "http://127.0.0.1:8080/school.ashx",
       "<root name=\"getSchoolSX\"><Uid>2002</Uid><Param></Param></root>"},
      {"school to another endpoint", [] { return XmlCommandSchool::getCmd("getSchoolSXFX", "", "http://h/s"); },
       "http://h/s", "<root name=\"getSchoolSXFX\"><Uid>2002</Uid><Param></Param></root>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UrlRequest r = c.build();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, c.endpoint);
    // The body is optional and is dereferenced on the next line, so a missing one has to end the
    // test here.
    ASSERT_TRUE(r.body.has_value());
    EXPECT_EQ(*r.body, c.body);
    // Every body is well-formed XML whose root names the command.
    pugi::xml_document doc;
    // Parsing is a check apart from the byte comparison: it also catches an expected string in the
    // table that is itself broken XML.
    ASSERT_TRUE(doc.load_string(r.body->c_str())) << *r.body;
    EXPECT_STREQ(doc.document_element().name(), "root");
  }
}

// Reads the login back with a real parser, so it holds whatever way the builder chooses to split
// the CDATA sections.
TEST_F(XmlCommandTest, CredentialsSurviveTheRoundTrip) {
  // The values sit on the edges of the splitting: two terminators back to back, brackets that run
  // into the section's own end, and a lone ">" that needs no split.
  for (const std::string& value : {std::string("a&b<c>d"), std::string("x]]>y"), std::string("]]>]]>"),
                                   std::string("]]"), std::string(">")}) {
    // One value fills both fields, so PassPort and PassWord are each put through every case.
    const UrlRequest r = XmlCommand::getUserLogin(value, value);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(r.body->c_str())) << *r.body;
    EXPECT_EQ(textOf(doc.child("root").child("PassPort")), value);
    EXPECT_EQ(textOf(doc.child("root").child("PassWord")), value);
  }
}

TEST_F(XmlCommandTest, CommandNameIsEscapedAsAnAttribute) {
  // A raw quote would end the attribute early, and a raw & or < would make the document malformed.
  // All three must be escaped on writing and come back unchanged from the parser.
  const UrlRequest r = XmlCommand::getCmd("a\"&<b");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(r.body->c_str())) << *r.body;
  EXPECT_STREQ(doc.child("root").attribute("name").value(), "a\"&<b");
}

TEST_F(XmlCommandTest, EndpointsAreUriEncodedAndReadLive) {
  // The space becomes %20 and the Chinese character its three UTF-8 bytes, %E4%B8%AD, while the
  // characters that give the URL its structure, such as : / ? = and &, stay as they are.
  ctx.mainEndpoint = "http://h/a b/main.ashx?x=1&y=中";
  EXPECT_EQ(XmlCommand::GetInfo().url, "http://h/a%20b/main.ashx?x=1&y=%E4%B8%AD");
  // Changed after a request was already built: the upload URL must show 77, which proves that the
  // id is read on each call. It comes from userOpenID, not from uid, which is still 2002.
  ctx.userOpenID = "77";
  EXPECT_EQ(XmlCommand::getHeadUploadUrl().url, "http://127.0.0.1:8081/Upfile.ashx?UID=77");
  // The upload address carries its id in the query and has no body, so callers must not
  // dereference body on this request.
  EXPECT_FALSE(XmlCommand::getHeadUploadUrl().body.has_value());
  // The third argument switches the method to GET; the table above covers the POST side.
  EXPECT_EQ(XmlCommand::getUrlRequest("b", "http://h/x", true).method, "GET");
}

}  // namespace

namespace {

TEST(XmlCommandDefaults, ReadTheSignInAndEndpointsOfGlobalData) {
  // With no source set, the builders fall back to GlobalData. This is cleared here as well, so the
  // test does not depend on what ran before it.
  setRequestContextSource(nullptr);
  // GlobalData is static and outlives the test, so the three hosts are kept to be restored at the
  // end.
  const std::string savedHost = GlobalData::serviceHost, savedAvatar = GlobalData::avatarHost,
                    savedSite = GlobalData::siteRoot;
  GlobalData::serviceHost = "http://127.0.0.1:9";
  // The first of two init() calls. The second, after the other hosts change, must replace the
  // derived addresses rather than keep or extend those made here.
  GlobalData::init();
  // Every endpoint and root the run uses, from the two hosts.
  GlobalData::avatarHost = "http://127.0.0.1:8";
  GlobalData::siteRoot = "http://127.0.0.1:7/site";
  // The endpoints are strings worked out by init(), so setting a host alone does not move them;
  // init() has to follow the last change.
  GlobalData::init();
  // The port shows which host each value was made from: 9 is serviceHost, 8 avatarHost and 7
  // siteRoot. The last two rows are fixed paths that no host affects. The pairs hold references,
  // so the loop compares the globals themselves.
  const std::pair<const std::string&, std::string> roots[] = {
      {GlobalData::Url_KVRX, "http://127.0.0.1:9/main.ashx"},
      {Mark::POST_URL, "http://127.0.0.1:9/durudo.ashx"},
      {GlobalData::URL_ZV, "http://127.0.0.1:9/zuvia.ashx"},
      {GlobalData::Url_HeadUpload, "http://127.0.0.1:8/Upfile.ashx"},
      {GlobalData::WEBHOST, "http://127.0.0.1:7/site/"},
      {GlobalData::Url_lib, "http://127.0.0.1:7/site/"},
      {GlobalData::webModule, "http://127.0.0.1:7/site/android/sxmodule"},
      {GlobalData::tempModule, "http://127.0.0.1:7/site/android/sxmodule"},
      {GlobalData::tempLib, "http://127.0.0.1:7/site/android/sxlib"},
      {GlobalData::localModule, "/appapk/sxmodule"},
      {GlobalData::tempModule2, "/appapk/sxmodule"},
  };
  for (const auto& [value, expected] : roots) EXPECT_EQ(value, expected);

  GlobalData::UserOpenID = "42";
  GlobalData::UID = "43";  // one value in a run; apart here so a swap shows
  GlobalData::UserSession = "t";
  EXPECT_EQ(XmlCommand::GetInfo().url, "http://127.0.0.1:9/main.ashx");
  EXPECT_EQ(*XmlCommand::GetInfo().body, "<root name=\"GetInfo\"><Uid>42</Uid><Tag>t</Tag></root>");
  // The maths commands must take UID, 43, while GetInfo above takes UserOpenID, 42. Only the Uid
  // element is searched for, as the full body is pinned in the table.
  EXPECT_NE(XmlCommand::upDataLearningState(3, 4).body->find("<Uid>43</Uid>"), std::string::npos);
  EXPECT_EQ(XmlCommand::sxlogin().url, "http://127.0.0.1:9/durudo.ashx");
  // serviceHost has no trailing slash here, unlike in the fixture's context, and the school URL
  // must still come out with one.
  EXPECT_EQ(XmlCommandSchool::getCmd("getSchoolSX").url, "http://127.0.0.1:9/school.ashx");
  EXPECT_EQ(*XmlCommand::SuiBianGuangGuang().body,
            "<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>");
  // The checks above are all EXPECTs, so a failure still reaches this cleanup. An ASSERT added
  // before it would return early and leave the changed hosts and ids to later tests.
  GlobalData::UserOpenID = GlobalData::UID = GlobalData::UserSession = "";
  GlobalData::serviceHost = savedHost;
  GlobalData::avatarHost = savedAvatar;
  GlobalData::siteRoot = savedSite;
  // Comes last so that the derived addresses are rebuilt from the restored hosts.
  GlobalData::init();
}

}  // namespace
