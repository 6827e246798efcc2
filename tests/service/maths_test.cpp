/*
 * Checks the maths commands (course progress, practice and exam times, game scores, rankings,
 * names) and the school commands. Each test gets a logged-in guest in `me`; uid() names it in the
 * request bodies, update() writes its progress and state() reads that back as a pair of strings.
 * Days pass by raising the fixture's day_, after which the session has expired and a login must
 * come before the next command. The last two tests give the child a school, first through the core
 * and then through HTTP hooks that answer only when switched on.
 */
#include <fstream>
#include <set>
#include <string>

#include "service_fixture.hpp"

namespace svctest {
namespace {

// Adds a ready child and short request helpers to the service fixture. The helpers name the child
// by Uid alone, without the tag that the account commands ask for.
class MathsTest : public ServiceTest {
 protected:
  // The base set-up has to run first, as the guest login already sends requests.
  void SetUp() override {
    ServiceTest::SetUp();
    me = guestAndLogin();
  }
  std::string uid() const { return "<Uid>" + me.uid + "</Uid>"; }
  // Returns course and step as the reply's text. The check is an EXPECT because googletest's fatal
  // ASSERT macros work only in functions returning void.
  std::pair<std::string, std::string> state() {
    const Reply r = maths("getLearningState", uid());
    EXPECT_TRUE(r.ok()) << r.body;
    return {r.get("LearnDays"), r.get("LearnSetup")};
  }
  // i is the course, read back as LearnDays, and j the step within it, read back as LearnSetup.
  // The reply is returned unchecked, so tests can use it for refusals as well.
  Reply update(int i, int j) {
    return maths("upDataLearningState", uid() + "<i>" + std::to_string(i) + "</i><j>" + std::to_string(j) + "</j>");
  }
  // Stays usable after a plain restart, but a test may replace it with a new guest.
  Login me;
};

using Pair = std::pair<std::string, std::string>;

TEST_F(MathsTest, ModuleLoginAndANewChildStartsAtCourseOne) {
  EXPECT_TRUE(maths("sxlogin", uid(), false).ok());
  EXPECT_EQ(state(), Pair("1", "1"));
}

TEST_F(MathsTest, FinishedCourseMovesOnAtTheNextDaysFirstRead) {
  ASSERT_TRUE(update(1, 3).ok());
  EXPECT_EQ(state(), Pair("1", "3"));
  // Step 8 marks the course as finished.
  ASSERT_TRUE(update(1, 8).ok());
  EXPECT_EQ(state(), Pair("1", "8"));  // same day: the day's course stays finished
  ++day_;
  ASSERT_TRUE(login(me.account, me.password).ok());  // a day idle: the session has expired
  EXPECT_EQ(state(), Pair("2", "1"));
  // Reading again on the same day must not move the child on a second time.
  EXPECT_EQ(state(), Pair("2", "1"));
}

// A repeated "finished" (a replay's end says the state again) does not restart the day.
TEST_F(MathsTest, ARepeatedFinishedKeepsTheDayTheCourseWasFinished) {
  ASSERT_TRUE(update(1, 8).ok());
  ++day_;
  ASSERT_TRUE(login(me.account, me.password).ok());
  // Sent on the new day before any read. If it stamped the finish anew, the next read would still
  // give course 1, step 8, and course 2 would wait another day.
  ASSERT_TRUE(update(1, 8).ok());
  EXPECT_EQ(state(), Pair("2", "1"));
}

TEST_F(MathsTest, AdvanceNowMovesOnAtOnce) {
  // Restarts with the day rule off, so the read after step 8 gives course 2 without day_ being
  // raised. `me` is used on without a new login.
  start(/*advanceNow=*/true);
  ASSERT_TRUE(update(1, 8).ok());
  EXPECT_EQ(state(), Pair("2", "1"));
}

TEST_F(MathsTest, LearningStateWritesAreChecked) {
  // Values a free replay writes back on the client's side only: accepted, nothing changes.
  ASSERT_TRUE(update(1, 4).ok());
  EXPECT_TRUE(update(1, 6).ok());
  // A success reply does not mean the value was stored: the state read next is still the one from
  // before both writes.
  EXPECT_TRUE(update(102, 1).ok());
  EXPECT_EQ(state(), Pair("1", "4"));
  // Refused: another course than the one being learnt, codes outside the table, garbage.
  for (auto [i, j] : {std::pair{2, 1}, {1, 7}, {1, 0}, {1, 9}, {101, 8}, {0, 1}}) {
    // Course 2 is refused because the child is still at course 1, and so is 101 even with the
    // valid step 8; steps 0, 7 and 9 are refused within the right course.
    const Reply r = update(i, j);
    EXPECT_EQ(r.get("Success"), "0") << i << "," << j;
    EXPECT_FALSE(r.get("Msg").empty());
  }
  EXPECT_EQ(maths("upDataLearningState", uid() + "<i>x</i><j>3</j>").get("Success"), "0");
  // One read after all the refusals shows that none of them wrote anything.
  EXPECT_EQ(state(), Pair("1", "4"));
}

TEST_F(MathsTest, CommandsOfAnUnknownChildAreRefused) {
  for (const char* cmd : {"sxlogin", "getLearningState", "getPracticeTime"}) {
    // One body serves all three commands; only getPracticeTime has a use for the PracticeID list.
    const Reply r = maths(cmd, "<Uid>999999</Uid><PracticeID>1,</PracticeID>");
    EXPECT_EQ(r.get("Success"), "0") << cmd;
    EXPECT_FALSE(r.get("Msg").empty());
  }
}

TEST_F(MathsTest, PracticeTimesRanksAndRankings) {
  // A second child is needed to rank against: in practice 4 it has 8000 to this child's 12345,
  // while practice 5 has this child alone.
  const Login other = guestAndLogin();
  ASSERT_TRUE(maths("recordPracticeTime", uid() + "<PracticeID>4</PracticeID><Time>12345</Time>").ok());
  ASSERT_TRUE(maths("recordPracticeTime", uid() + "<PracticeID>5</PracticeID><Time>9000.5</Time>").ok());
  ASSERT_TRUE(maths("recordPracticeTime", "<Uid>" + other.uid + "</Uid><PracticeID>4</PracticeID><Time>8000</Time>").ok());

  // The list ends in a comma, as a valid one may. Practice 6 has no recorded time and is left out
  // of the reply instead of being an error.
  Reply r = maths("getPracticeTime", uid() + "<PracticeID>4,5,6,</PracticeID>");
  ASSERT_TRUE(r.ok());
  std::map<std::string, std::string> times;
  for (pugi::xml_node n : r.root().children("PracticeID")) times[n.attribute("id").value()] = n.attribute("time").value();
  EXPECT_EQ(times, (std::map<std::string, std::string>{{"4", "12345"}, {"5", "9000.5"}}));

  r = maths("getPracticeRank", uid() + "<PracticeID>4,5,</PracticeID>");
  std::map<std::string, std::string> ranks;
  for (pugi::xml_node n : r.root().children("PracticeID")) ranks[n.attribute("id").value()] = n.attribute("rank").value();
  // Less time ranks higher: 12345 comes second to 8000 in practice 4, and the only time in
  // practice 5 comes first.
  EXPECT_EQ(ranks, (std::map<std::string, std::string>{{"4", "2"}, {"5", "1"}}));

  r = maths("practicePaihang", "<Page>1</Page>" + uid() + "<Gameid>4</Gameid>", false);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.get("PageNum"), "1");
  std::vector<std::string> rows;
  for (pugi::xml_node n : r.root().child("Toplist").children("List")) {
    rows.push_back(n.attribute("Time").value());
    EXPECT_TRUE(n.attribute("Userbabyname"));
    EXPECT_FALSE(std::string(n.attribute("Playtime").value()).empty());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"8000", "12345"}));
  // A page past the last one is an empty list.
  r = maths("practicePaihang", "<Page>2</Page>" + uid() + "<Gameid>4</Gameid>", false);
  EXPECT_FALSE(r.root().child("Toplist").child("List"));

  // The pass screen's badge: first pass, a faster pass, a slower pass.
  EXPECT_EQ(maths("getPracticeState", "<PracticeID>5</PracticeID><Time>9000.5</Time>" + uid(), false).get("State"), "1");
  ASSERT_TRUE(maths("recordPracticeTime", uid() + "<PracticeID>5</PracticeID><Time>7000</Time>").ok());
  EXPECT_EQ(maths("getPracticeState", "<PracticeID>5</PracticeID><Time>7000</Time>" + uid(), false).get("State"), "2");
  ASSERT_TRUE(maths("recordPracticeTime", uid() + "<PracticeID>5</PracticeID><Time>9999</Time>").ok());
  EXPECT_EQ(maths("getPracticeState", "<PracticeID>5</PracticeID><Time>9999</Time>" + uid(), false).get("State"), "3");

  // One bad id refuses the whole list, although practice 4 has a time.
  EXPECT_EQ(maths("getPracticeTime", uid() + "<PracticeID>4,x,</PracticeID>").get("Success"), "0");
  EXPECT_EQ(maths("recordPracticeTime", uid() + "<PracticeID>304</PracticeID><Time>1</Time>").get("Success"), "0");
}

TEST_F(MathsTest, RankingPagesHoldTenRows) {
  for (int k = 0; k < 12; ++k) {
    // Named accounts are used because guest accounts are capped at ten per address and hour, and
    // `me` is already one. The twelve get the times 1000 to 1011.
    const Login l = namedAndLogin("ranked" + std::to_string(k));
    ASSERT_TRUE(maths("sendExamTime", "<Uid>" + l.uid + "</Uid><PaperID>3</PaperID><Time>" +
                                          std::to_string(1000 + k) + "</Time>").ok());
  }
  Reply r = maths("examPaihang", "<Page>1</Page>" + uid() + "<Paperid>3</Paperid>", false);
  // Twelve rows at ten a page make two pages; `me` has sent no time yet and is not among them.
  EXPECT_EQ(r.get("PageNum"), "2");
  EXPECT_EQ(std::distance(r.root().child("Toplist").children("List").begin(),
                          r.root().child("Toplist").children("List").end()), 10);
  r = maths("examPaihang", "<Page>2</Page>" + uid() + "<Paperid>3</Paperid>", false);
  // Page 2 opens with the eleventh fastest time, 1000 + 10.
  EXPECT_EQ(std::string(r.root().child("Toplist").child("List").attribute("Time").value()), "1010");

  ASSERT_TRUE(maths("sendExamTime", uid() + "<PaperID>3</PaperID><Time>1005.5</Time>").ok());
  // Six times, 1000 to 1005, are faster than 1005.5, which makes it seventh.
  EXPECT_EQ(maths("getExamRank", uid() + "<PaperID>3</PaperID>").get("Rank"), "7");
}

TEST_F(MathsTest, GameScoresAndRankings) {
  const auto play = [&](const std::string& score) {
    return maths("Usergame", uid() + "<Gameid>1003</Gameid><Score>" + score + "</Score>", false);
  };
  // Written out by hand instead of through maths(), to put a space after the closing tag; the
  // service must still accept the body.
  Reply r = post("/durudo.ashx", kDecl + "<root name=\"Usergame\">" + uid() +
                                     "<Gameid>1003</Gameid><Score>50</Score></root> ");
  ASSERT_TRUE(r.ok()) << r.body;
  EXPECT_EQ(r.get("Topinfo"), "1");
  EXPECT_EQ(r.get("Highscore"), "50");
  EXPECT_FALSE(r.get("Lasttime").empty());
  r = play("80");
  // Topinfo is 1 for a first score, 2 for a new best (80 over 50) and 3 for a lower one (10),
  // which leaves Highscore at 80. Unlike times, higher is better.
  EXPECT_EQ(r.get("Topinfo"), "2");
  EXPECT_EQ(r.get("Highscore"), "80");
  r = play("10");
  EXPECT_EQ(r.get("Topinfo"), "3");
  EXPECT_EQ(r.get("Highscore"), "80");

  r = maths("GamePaihang", "<Page>1</Page>" + uid() + "<Gameid>1003</Gameid>", false);
  EXPECT_EQ(r.get("PageNum"), "1");
  // The ranking shows the best score, not the latest, which was 10.
  EXPECT_STREQ(r.root().child("Toplist").child("List").attribute("Score").value(), "80");
  EXPECT_EQ(play("-1").get("Success"), "0");
  EXPECT_EQ(maths("Usergame", uid() + "<Gameid>1008</Gameid><Score>1</Score>", false).get("Success"), "0");
}

TEST_F(MathsTest, NamesOfPracticesPapersAndGifts) {
  Reply r = maths("getPracticeName", "<CourseID>12</CourseID>" + uid(), false);
  EXPECT_EQ(std::distance(r.root().children("Practice").begin(), r.root().children("Practice").end()), 3);
  EXPECT_FALSE(std::string(r.root().child("Practice").attribute("name").value()).empty());
  r = maths("getPaperName", "<PaperID>48</PaperID>" + uid(), false);
  EXPECT_FALSE(std::string(r.root().child("Paper").attribute("name").value()).empty());
  // Every gift has its own name, and its condition names the course that earns it.
  std::set<std::string> giftNames;
  // The condition text must contain both the gift's name and its number.
  for (int g = 1; g <= 101; ++g) {
    r = maths("getGiftInfo", "<GiftID>" + std::to_string(g) + "</GiftID>" + uid(), false);
    const std::string name = r.root().child("Info").attribute("name").value();
    const std::string condition = r.root().child("Info").attribute("getCondition").value();
    EXPECT_FALSE(name.empty()) << g;
    EXPECT_NE(condition.find(name), std::string::npos) << g;
    EXPECT_NE(condition.find(std::to_string(g)), std::string::npos) << g;
    giftNames.insert(name);
  }
  // A set drops duplicates, so 101 entries mean that no two gifts share a name.
  EXPECT_EQ(giftNames.size(), 101u);
  // The gift pictures are drawn from the same names.
  std::ifstream table(std::string(TEST_SOURCE_DIR) + "/art/gen/gifts.csv");
  std::string line;
  // The first line holds the column headings and is thrown away.
  std::getline(table, line);
  int rows = 0;
  while (std::getline(table, line)) {
    const auto comma = line.find(',');
    const std::string id = line.substr(0, comma);
    // Takes the second field: for "7,ball,red" the commas are at 1 and 6, so it reads 6 - 1 - 1 =
    // 4 characters from index 2, "ball". With no second comma, find gives npos and substr stops at
    // the end of the line.
    const std::string name = line.substr(comma + 1, line.find(',', comma + 1) - comma - 1);
    r = maths("getGiftInfo", "<GiftID>" + id + "</GiftID>" + uid(), false);
    EXPECT_EQ(r.root().child("Info").attribute("name").value(), name) << id;
    ++rows;
  }
  // Also fails when the table cannot be opened, since the loop would then compare nothing and
  // pass.
  EXPECT_EQ(rows, 101);
  // 102 is the first id past the gifts, as 49 below is past paper 48, which was accepted above.
  EXPECT_EQ(maths("getGiftInfo", "<GiftID>102</GiftID>" + uid(), false).get("Success"), "0");
  EXPECT_EQ(maths("getPaperName", "<PaperID>49</PaperID>" + uid(), false).get("Success"), "0");
  EXPECT_TRUE(maths("gonggao", "").root().child("Message"));
}

TEST_F(MathsTest, SchoolCommands) {
  const auto cmd = [&](const std::string& name, const std::string& param) {
    return post("/school.ashx", "<root name=\"" + name + "\">" + uid() + "<Param>" + param + "</Param></root>");
  };
  // Without a school both commands are refused, not answered with empty fields.
  EXPECT_EQ(cmd("getSchoolInfo", me.uid).get("Success"), "0");
  EXPECT_EQ(cmd("getSchoolSX", "").get("Success"), "0");
  svc::School s;
  s.schoolId = "7";
  s.classId = "2";
  s.schoolName = "阳光幼儿园";
  s.className = "大一班";
  s.assignment = 12;
  s.review = 11;
  service_->core().setSchool(std::stoll(me.uid), s);
  Reply r = cmd("getSchoolInfo", me.uid);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.get("SchoolName"), "阳光幼儿园");
  EXPECT_EQ(r.get("ClassName"), "大一班");
  r = cmd("getSchoolSX", "");
  // The two tasks are read by different commands: the assignment, 12, by getSchoolSX and the
  // review, 11, by getSchoolSXFX.
  EXPECT_EQ(r.get("Chapters"), "12");
  // No task name was set above, yet the reply must still carry one.
  EXPECT_FALSE(r.get("Chapters_name").empty());
  EXPECT_EQ(cmd("getSchoolSXFX", "").get("Chapters"), "11");
  EXPECT_EQ(login(me.account, me.password).root().child("UserInfo").child("school_name").text().get(),
            std::string("阳光幼儿园"));
}

// The test hooks set a school and then its homework: the school stays, the tasks change.
TEST_F(MathsTest, TheHomeworkHookAssignsTasksToAnAccountThatKeepsItsSchool) {
  const auto cmd = [&](const std::string& name) {
    return post("/school.ashx", "<root name=\"" + name + "\">" + uid() + "<Param>" + me.uid + "</Param></root>");
  };
  // Gives 0 when no reply came at all, so a failed connection matches neither 200 nor 404.
  const auto hook = [&](const std::string& path, const httplib::Params& params) {
    auto res = client_->Post(path.c_str(), params);
    return res ? res->status : 0;
  };
  EXPECT_EQ(hook("/test/homework", {{"uid", me.uid}, {"assignment", "3"}}), 404);  // only with the hooks on
  // Has to be set before start(), which brings up the service with these options.
  tune_ = [](svc::ServiceOptions& o) { o.testHooks = true; };
  start();
  me = guestAndLogin();
  ASSERT_EQ(hook("/test/school", {{"uid", me.uid}, {"schoolId", "7"}, {"classId", "2"}, {"school", "阳光幼儿园"},
                                  {"class", "中一班"}}),
            200);
  // The child has a school but no homework yet, and that too is refused.
  EXPECT_EQ(cmd("getSchoolSX").get("Success"), "0");
  ASSERT_EQ(hook("/test/homework", {{"uid", me.uid}, {"assignment", "12"}, {"assignmentName", "比大小"}, {"review", "3"}}),
            200);
  EXPECT_EQ(cmd("getSchoolInfo").get("ClassName"), "中一班");
  EXPECT_EQ(cmd("getSchoolSX").get("Chapters"), "12");
  EXPECT_EQ(cmd("getSchoolSX").get("Chapters_name"), "比大小");
  EXPECT_EQ(cmd("getSchoolSXFX").get("Chapters"), "3");
  // Only a review now; a course out of range changes nothing.
  ASSERT_EQ(hook("/test/homework", {{"uid", me.uid}, {"review", "4"}}), 200);
  EXPECT_EQ(cmd("getSchoolSX").get("Success"), "0");
  EXPECT_EQ(cmd("getSchoolSXFX").get("Chapters"), "4");
  // The status is not looked at; what counts is that the review stays 4 and the school is kept.
  hook("/test/homework", {{"uid", me.uid}, {"review", "102"}});
  EXPECT_EQ(cmd("getSchoolSXFX").get("Chapters"), "4");
  EXPECT_EQ(cmd("getSchoolInfo").get("SchoolName"), "阳光幼儿园");
}

}  // namespace
}  // namespace svctest
