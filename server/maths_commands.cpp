// Maths commands of the maths endpoint: module login, learning state, practice times, names,
// states and ranks, rankings, game scores, exam papers and gifts.
#include <iterator>
#include <optional>

#include "command_support.hpp"
#include "gift_names.hpp"

namespace svc {

namespace {

// Stages 1 to 5 are the working steps of a course. 8 closes any course but the last and is the one
// stage learningState moves on from; 9 is accepted just for the last course, so nothing follows
// it.
constexpr unsigned kDayFinished = 8;
constexpr unsigned kAllFinished = 9;
// Stage 6 is held by the client only, and course 102 means "all learnt" on the client; a free
// replay writes them back to the service on its way out. They are accepted and not stored.
constexpr unsigned kClientOnlyStage = 6;
constexpr unsigned kClientOnlyCourse = 102;

// Every course's three practices, A, B and C, by what each asks the child to do.
const char* const kPracticeNames[kCourses][3] = {
#include "practice_names.inc"
};

// One object answers one command. run() settles who is asking and picks the handler; handlers that
// take fields check them before touching the store and refuse through bad().
class MathsCommands {
 public:
  MathsCommands(ServiceCore& core, Store& store, const Command& c) : core_(core), store_(store), c_(c) {}

  // The sign-in check sits between the announcements and everything else, so an unknown command
  // from a caller without a session is answered as not signed in, not as unknown.
  Outcome run() {
    const std::string& n = c_.name;
    if (n == "gonggao") return announcements();
    // A missing Uid reads as an empty string, which parseUnsigned rejects. The cap of 2 to the
    // power 53 keeps the casts to long long lossless.
    const auto uid = parseUnsigned(c_.get("Uid"), 1ull << 53);
    if (!uid || !store_.accountById(static_cast<long long>(*uid)) ||
        !store_.hasSession(static_cast<long long>(*uid)))
      return refuse(n, kNotSignedIn);
    // Set after the account and session checks, so the handlers below can rely on it.
    uid_ = static_cast<long long>(*uid);
    // The checks above are the whole login, so an empty reply is enough.
    if (n == "sxlogin") return reply(c_, XmlReply());
    if (n == "getLearningState") return learningState();
    if (n == "upDataLearningState") return updateLearningState();
    if (n == "recordPracticeTime") return recordTime(TimeKind::Practice, "PracticeID", kPracticeIds);
    if (n == "getPracticeTime") return practiceTimes();
    if (n == "getPracticeRank") return practiceRanks();
    if (n == "practicePaihang") return timeRanking(TimeKind::Practice, "Gameid", kPracticeIds);
    if (n == "examPaihang") return timeRanking(TimeKind::Exam, "Paperid", kPapers);
    if (n == "GamePaihang") return gameRanking();
    if (n == "Usergame") return gameScore();
    if (n == "getGiftInfo") return gift();
    if (n == "getPracticeName") return practiceNames();
    if (n == "getPracticeState") return practiceState();
    if (n == "getPaperName") return paperName();
    if (n == "sendExamTime") return recordTime(TimeKind::Exam, "PaperID", kPapers);
    if (n == "getExamRank") return examRank();
    return refuse(n, kUnknownCommand);
  }

 private:
  // Reads a field as a number from first to last, both included. A missing, non-numeric or too
  // large value fails in parseUnsigned, and one below first fails here: "0" parses but is no valid
  // Page. last must not be negative, since it is cast to unsigned.
  std::optional<long long> id(const char* field, long long first, long long last) const {
    const auto v = parseUnsigned(c_.get(field), static_cast<unsigned long long>(last));
    if (!v || static_cast<long long>(*v) < first) return std::nullopt;
    return static_cast<long long>(*v);
  }

  Outcome bad() const { return refuse(c_.name, "请求参数错误"); }

  Outcome announcements() {
    XmlReply r;
    r.add("Message", "欢迎来到数学乐园!");
    return reply(c_, std::move(r));
  }

  // The service alone moves a child on: a course finished on an earlier day (or at once with
  // --advance-now) becomes the next course at its first read.
  Outcome learningState() {
    LearningState s = store_.learning(uid_);
    // A missing finishedDay counts as an earlier day and is tested before it is dereferenced.
    // Without advanceNow, course 3 finished today still reads as 3 and 8; read tomorrow, it is
    // stored and answered as course 4, stage 1.
    if (s.stage == kDayFinished && s.course < kCourses &&
        (core_.options().advanceNow || !s.finishedDay || core_.today() > *s.finishedDay)) {
      s = LearningState{s.course + 1, 1, std::nullopt};
      // Saved before the reply goes out, because updateLearningState compares the client's next
      // report with the stored course.
      store_.setLearning(uid_, s);
    }
    XmlReply r;
    r.add("LearnDays", static_cast<long long>(s.course)).add("LearnSetup", static_cast<long long>(s.stage));
    return reply(c_, std::move(r));
  }

  // Moves the stage within the stored course; `i` is the course and `j` the stage. Stages may be
  // reported in any order, also backwards, but a change of course is left to learningState.
  Outcome updateLearningState() {
    const auto course = parseUnsigned(c_.get("i"), 1000);
    const auto stage = parseUnsigned(c_.get("j"), 1000);
    if (!course || !stage) return bad();
    // Has to come before the stage check, which would refuse stage 6.
    if (*stage == kClientOnlyStage || *course == kClientOnlyCourse) return reply(c_, XmlReply());
    // Courses before the last finish with 8, the last one with 9. Swapping the two is refused, and
    // so is stage 7.
    const bool stageOk = (*stage >= 1 && *stage <= 5) || (*stage == kDayFinished && *course < kCourses) ||
                         (*stage == kAllFinished && *course == kCourses);
    if (*course < 1 || *course > kCourses || !stageOk) return bad();
    const LearningState now = store_.learning(uid_);
    if (*course != now.course) return refuse(c_.name, "课程与学习进度不符");
    // Starts without a finished day, so going back from stage 8 to stage 5 forgets the day, and a
    // later 8 counts from the day it arrives.
    LearningState next{static_cast<unsigned>(*course), static_cast<unsigned>(*stage), std::nullopt};
    // Saying again that the day's course is finished keeps the day it was finished: a late repeat
    // must not hold the next course back another day.
    if (next.stage == kDayFinished)
      next.finishedDay = now.stage == kDayFinished && now.finishedDay ? now.finishedDay : core_.today();
    store_.setLearning(uid_, next);
    return reply(c_, XmlReply());
  }

  // Shared by practices and exams: kind picks the records, idField names the field with the item
  // and last is its highest id. Both values must be valid before anything is stored.
  Outcome recordTime(TimeKind kind, const char* idField, long long last) {
    const auto item = id(idField, 1, last);
    const auto ms = parseMilliseconds(c_.get("Time"));
    if (!item || !ms) return bad();
    store_.recordTime(kind, uid_, *item, *ms, core_.nowText());
    return reply(c_, XmlReply());
  }

  // One PracticeID row for each asked practice that has a time; `fill` adds the row's value.
  template <class Fill>
  Outcome practiceRows(Fill fill) {
    // One bad id list refuses the whole request, while a valid id without a recorded time is left
    // out. The reply can thus hold fewer rows than were asked for.
    const auto ids = parseIdList(c_.get("PracticeID"), kPracticeIds);
    if (!ids) return bad();
    XmlReply r;
    for (long long p : *ids) {
      if (auto t = store_.time(TimeKind::Practice, uid_, p)) {
        pugi::xml_node row = r.element("PracticeID");
        row.append_attribute("id") = p;
        // xml_node is a light handle, so attributes that `fill` sets on its copy land in the
        // reply.
        fill(row, p, *t);
      }
    }
    return reply(c_, std::move(r));
  }

  // Shows the latest time, whereas practiceRanks ranks by the best one, so a slow repeat changes
  // the time shown here but not the value that is ranked.
  Outcome practiceTimes() {
    return practiceRows([](pugi::xml_node row, long long, const TimeRecord& t) {
      row.append_attribute("time") = msText(t.last).c_str();
    });
  }

  Outcome practiceRanks() {
    return practiceRows([this](pugi::xml_node row, long long p, const TimeRecord& t) {
      row.append_attribute("rank") = store_.timeRank(TimeKind::Practice, p, t.best);
    });
  }

  // Common page layout for time and score rankings; valueName is the attribute that carries the
  // value, and whole prints it without decimals.
  static XmlReply rankingReply(const RankPage& page, const char* valueName, bool whole) {
    XmlReply r;
    // Rounds up to pages of ten: 21 entries give 30 / 10 = 3 pages, and no entries give 0.
    r.add("PageNum", (page.total + 9) / 10);
    pugi::xml_node list = r.element("Toplist");
    for (const RankRow& row : page.rows) {
      pugi::xml_node n = list.append_child("List");
      // A child without a name is listed as "宝宝". The temporary string lives until the end of the
      // statement, and pugixml copies the text, so c_str() is fine here.
      n.append_attribute("Userbabyname") = (row.babyName.empty() ? "宝宝" : row.babyName).c_str();
      n.append_attribute(valueName) =
          whole ? std::to_string(static_cast<long long>(row.value)).c_str() : msText(row.value).c_str();
      n.append_attribute("Playtime") = row.playtime.c_str();
    }
    return r;
  }

  Outcome timeRanking(TimeKind kind, const char* idField, long long last) {
    const auto page = id("Page", 1, kMaxPage);
    const auto item = id(idField, 1, last);
    if (!page || !item) return bad();
    return reply(c_, rankingReply(store_.timeRanking(kind, *item, *page), "Time", false));
  }

  Outcome gameRanking() {
    const auto page = id("Page", 1, kMaxPage);
    const auto game = id("Gameid", kFirstGame, kLastGame);
    if (!page || !game) return bad();
    return reply(c_, rankingReply(store_.gameRanking(*game, *page), "Score", true));
  }

  // Topinfo: 1 the first score of this game, 2 a new best, 3 otherwise.
  Outcome gameScore() {
    const auto game = id("Gameid", kFirstGame, kLastGame);
    const auto score = parseUnsigned(c_.get("Score"), 1000000000);
    if (!game || !score) return bad();
    // Must run before the game() call below: `before` is what the new score is judged against,
    // `after` supplies the best to show. With a best of 50 in `before`, a score of 60 gives 2 and
    // another 50 gives 3.
    const auto before = store_.recordGame(uid_, *game, static_cast<long long>(*score), core_.nowText());
    const auto after = store_.game(uid_, *game);
    const int top = !before ? 1 : static_cast<long long>(*score) > before->best ? 2 : 3;
    XmlReply r;
    r.add("Topinfo", top).add("Highscore", after ? after->best : 0).add("Lasttime", after ? after->bestAt : "");
    return reply(c_, std::move(r));
  }

  // Gift ids run over the same range as course numbers, 1 to kCourses.
  Outcome gift() {
    const auto g = id("GiftID", 1, kCourses);
    if (!g) return bad();
    XmlReply r;
    pugi::xml_node info = r.element("Info");
    info.append_attribute("name") = giftName(*g).c_str();
    info.append_attribute("getCondition") = giftCondition(*g).c_str();
    return reply(c_, std::move(r));
  }

  Outcome practiceNames() {
    const auto course = id("CourseID", 1, kCourses);
    if (!course) return bad();
    XmlReply r;
    // Courses count from 1 and the table from 0, so course 1 reads row 0. The names go out in the
    // order A, B, C.
    for (const char* name : kPracticeNames[*course - 1]) r.element("Practice").append_attribute("name") = name;
    return reply(c_, std::move(r));
  }

  // State: 1 the first pass, 2 faster than every earlier pass, 3 otherwise.
  Outcome practiceState() {
    const auto p = id("PracticeID", 1, kPracticeIds);
    const auto ms = parseMilliseconds(c_.get("Time"));
    if (!p || !ms) return bad();
    const auto t = store_.time(TimeKind::Practice, uid_, *p);
    // Stores nothing; the posted Time is compared with bestBefore rather than best. If bestBefore
    // is 4000, a Time of 3500 gives 2 and 4000 gives 3.
    const int state = !t || !t->bestBefore ? 1 : *ms < *t->bestBefore ? 2 : 3;
    XmlReply r;
    r.add("State", state);
    return reply(c_, std::move(r));
  }

  Outcome paperName() {
    const auto paper = id("PaperID", 1, kPapers);
    if (!paper) return bad();
    XmlReply r;
    static constexpr const char* kPaperNames[] = {
#include "paper_names.inc"
    };
    // The id check lets indexes up to kPapers - 1 through, so a shorter name list would be read
    // past its end; this stops the build instead.
    static_assert(std::size(kPaperNames) == kPapers);
    r.element("Paper").append_attribute("name") = kPaperNames[*paper - 1];
    return reply(c_, std::move(r));
  }

  Outcome examRank() {
    const auto paper = id("PaperID", 1, kPapers);
    if (!paper) return bad();
    const auto t = store_.time(TimeKind::Exam, uid_, *paper);
    XmlReply r;
    // Rank 0 tells the client that the child has no time for this paper.
    r.add("Rank", t ? store_.timeRank(TimeKind::Exam, *paper, t->best) : 0);
    return reply(c_, std::move(r));
  }

  // The references must outlive the object. maths() ensures this by running a temporary while its
  // parsed command is still in scope.
  ServiceCore& core_;
  Store& store_;
  const Command& c_;
  long long uid_ = 0;
};

}  // namespace

Outcome ServiceCore::maths(std::string_view body) {
  auto parsed = parseCommand(body);
  // A body that fails to parse has no usable command name, so the refusal carries an empty one.
  if (auto* why = std::get_if<std::string>(&parsed)) return refuse("", *why);
  return MathsCommands(*this, store_, std::get<Command>(parsed)).run();
}

}  // namespace svc
