#pragma once
// What the learning service keeps: accounts, sessions, learning states, practice and exam times,
// game scores and avatar pictures. Every method is safe to call from several threads.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sqlite_db.hpp"

namespace svc {

struct Profile {
  std::string bbname;
  int sex = 0;
  int classId = 0;
  std::string year, month, day;
  std::string sheng, shi, qu;
};

struct School {
  std::string schoolId, classId, schoolName, className;
  unsigned assignment = 0;  // course of the homework, 0 = none
  std::string assignmentName;
  unsigned review = 0;      // course to review, 0 = none
};

struct Account {
  long long uid = 0;
  std::string name;
  std::string passHash;
  std::string sso;
  std::string email, tel;
  bool hasFace = false;
  Profile profile;
  School school;
};

struct LearningState {
  unsigned course = 1;
  unsigned stage = 1;
  std::optional<long long> finishedDay;  // day of the stage-8 record
};

// Times of practices and exam papers, keyed by kind.
enum class TimeKind { Practice, Exam };

struct TimeRecord {
  double last = 0, best = 0;
  std::optional<double> bestBefore;  // best before the latest record
  long long plays = 0;
};

struct RankRow {
  std::string babyName;
  double value = 0;  // milliseconds or score
  std::string playtime;
};

struct RankPage {
  long long total = 0;  // rows of the whole ranking
  std::vector<RankRow> rows;
};

struct GameRecord {
  long long best = 0;
  std::string bestAt;
  long long plays = 0;
};

class Store {
 public:
  explicit Store(const std::string& path);

  // Accounts. createAccount returns 0 when the name is taken.
  long long createAccount(const std::string& name, const std::string& passHash,
                          const std::string& sso, const std::string& created);
  std::optional<Account> accountByName(const std::string& name);
  std::optional<Account> accountById(long long uid);
  std::optional<long long> accountByRecovery(const std::string& email, const std::string& tel);
  void setPassword(long long uid, const std::string& passHash);
  void setSso(long long uid, const std::string& sso);
  void setProfile(long long uid, const Profile& p);
  void setSafety(long long uid, const std::string& tel, const std::string& email);
  void setSchool(long long uid, const School& s);
  void setFace(long long uid, const std::string& jpeg);
  std::optional<std::string> face(long long uid);

  // Sessions: a login adds one; the oldest go when an account holds too many. A session not used
  // for the idle time of the policy has expired; each successful check renews it.
  void setSessionPolicy(std::chrono::milliseconds idle, std::function<long long()> nowMs);
  void addSession(const std::string& tag, long long uid, long long now);
  bool sessionValid(long long uid, const std::string& tag);
  bool hasSession(long long uid);  // a live session of the account, renewed
  void endSession(long long uid, const std::string& tag);

  LearningState learning(long long uid);
  void setLearning(long long uid, const LearningState& s);

  void recordTime(TimeKind kind, long long uid, long long item, double ms, const std::string& when);
  std::optional<TimeRecord> time(TimeKind kind, long long uid, long long item);
  long long timeRank(TimeKind kind, long long item, double best);
  RankPage timeRanking(TimeKind kind, long long item, long long page);

  // Returns the record before this score.
  std::optional<GameRecord> recordGame(long long uid, long long game, long long score,
                                       const std::string& when);
  std::optional<GameRecord> game(long long uid, long long game);
  // Every score the account uploaded for the game, oldest first.
  std::vector<long long> gameScores(long long uid, long long game);
  RankPage gameRanking(long long game, long long page);

  long long accountCount();

 private:
  std::optional<Account> readAccount(Statement& st);
  void renew(const std::string& tag, long long lastUsed, long long now);

  std::mutex mu_;
  SqliteDb db_;
  long long sessionIdleMs_ = 2 * 3600 * 1000;
  std::function<long long()> nowMs_;
};

}  // namespace svc
