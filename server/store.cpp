/*
 * Keeps accounts, sessions, learning progress, times, game scores and avatar pictures in one
 * SQLite database. The public methods take the same mutex for their whole run, because they share
 * one connection and some read before they write. The helpers readAccount and renew take no lock
 * and rely on their caller's. Sessions expire by comparing last_used with the clock and idle time
 * from setSessionPolicy, and checking a session also renews it. Rankings are worked out by query
 * from the best results, and no rank is stored.
 */
#include "store.hpp"

namespace svc {

namespace {

// A ninth login drops the session of that account that was opened first.
constexpr int kSessionsPerAccount = 8;
// The first account gets exactly this uid; createAccount seeds its count with one less.
constexpr long long kFirstUid = 10001;
constexpr long long kRowsPerPage = 10;

// times and games hold one row per account and item with the best result so far, while game_scores
// gets a new row per play. In times, best_before is the best as it stood before the latest play,
// and NULL after the first one. In learning, a NULL finished_day means that no finish day is set.
// IF NOT EXISTS leaves existing tables alone, so a column added here does not reach an older
// database; that takes an ALTER TABLE in the constructor, as for last_used.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  uid INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  pass_hash TEXT NOT NULL,
  sso TEXT NOT NULL,
  created TEXT NOT NULL,
  email TEXT NOT NULL DEFAULT '',
  tel TEXT NOT NULL DEFAULT '',
  bbname TEXT NOT NULL DEFAULT '',
  sex INTEGER NOT NULL DEFAULT 0,
  class_id INTEGER NOT NULL DEFAULT 0,
  year TEXT NOT NULL DEFAULT '',
  month TEXT NOT NULL DEFAULT '',
  day TEXT NOT NULL DEFAULT '',
  sheng TEXT NOT NULL DEFAULT '',
  shi TEXT NOT NULL DEFAULT '',
  qu TEXT NOT NULL DEFAULT '',
  school_id TEXT NOT NULL DEFAULT '',
  school_class_id TEXT NOT NULL DEFAULT '',
  school_name TEXT NOT NULL DEFAULT '',
  school_class_name TEXT NOT NULL DEFAULT '',
  assignment INTEGER NOT NULL DEFAULT 0,
  assignment_name TEXT NOT NULL DEFAULT '',
  review INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sessions (
  tag TEXT PRIMARY KEY,
  uid INTEGER NOT NULL,
  created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_uid ON sessions(uid);
CREATE TABLE IF NOT EXISTS learning (
  uid INTEGER PRIMARY KEY,
  course INTEGER NOT NULL,
  stage INTEGER NOT NULL,
  finished_day INTEGER
);
CREATE TABLE IF NOT EXISTS times (
  kind INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  item INTEGER NOT NULL,
  last_ms REAL NOT NULL,
  best_ms REAL NOT NULL,
  best_before REAL,
  plays INTEGER NOT NULL,
  best_at TEXT NOT NULL,
  PRIMARY KEY (kind, uid, item)
);
CREATE INDEX IF NOT EXISTS times_rank ON times(kind, item, best_ms);
CREATE TABLE IF NOT EXISTS games (
  uid INTEGER NOT NULL,
  game INTEGER NOT NULL,
  best INTEGER NOT NULL,
  best_at TEXT NOT NULL,
  plays INTEGER NOT NULL,
  PRIMARY KEY (uid, game)
);
CREATE INDEX IF NOT EXISTS games_rank ON games(game, best);
CREATE TABLE IF NOT EXISTS game_scores (
  uid INTEGER NOT NULL,
  game INTEGER NOT NULL,
  score INTEGER NOT NULL,
  played_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS game_scores_of ON game_scores(uid, game);
CREATE TABLE IF NOT EXISTS faces (
  uid INTEGER PRIMARY KEY,
  jpeg BLOB NOT NULL
);
)sql";

// readAccount reads these by position, 0 to 22, so a change here must be made there too. The last
// one tells whether a picture exists without loading it, and it needs the outer table to go by the
// name accounts.
constexpr const char* kAccountColumns =
    "uid, name, pass_hash, sso, email, tel, bbname, sex, class_id, year, month, day, sheng, shi, qu, "
    "school_id, school_class_id, school_name, school_class_name, assignment, assignment_name, review, "
    "EXISTS(SELECT 1 FROM faces f WHERE f.uid = accounts.uid)";

// These codes are stored in the times table; changing one would cut existing rows off from their
// kind.
long long kindCode(TimeKind k) { return k == TimeKind::Practice ? 1 : 2; }

// Pages count from 1: page 1 starts at row 0 and page 3 at row 20. SQLite takes a negative offset
// as 0, so page 0 shows the first page as well.
long long offsetOf(long long page) { return (page - 1) * kRowsPerPage; }

}  // namespace

Store::Store(const std::string& path) : db_(path) {
  // With WAL and NORMAL, a power failure can lose the last commits but does not damage the
  // database.
  db_.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  db_.exec(kSchema);
  // Databases made before sessions expired: their sessions count as used when they were made.
  bool hasLastUsed = false;
  {
    // The inner block finalizes this query before the ALTER TABLE, which could otherwise find the
    // table in use.
    Statement has(db_, "SELECT 1 FROM pragma_table_info('sessions') WHERE name = 'last_used'");
    hasLastUsed = has.step();
  }
  // A new database comes this way too, since kSchema makes sessions without last_used; the UPDATE
  // then finds no rows.
  if (!hasLastUsed) db_.exec("ALTER TABLE sessions ADD COLUMN last_used INTEGER; UPDATE sessions SET last_used = created;");
  // Milliseconds since 1970 by the system clock, used until setSessionPolicy puts another clock in
  // place.
  nowMs_ = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

void Store::setSessionPolicy(std::chrono::milliseconds idle, std::function<long long()> nowMs) {
  // Taken so that a session check in another thread sees the idle time and the clock change
  // together.
  std::lock_guard lock(mu_);
  sessionIdleMs_ = idle.count();
  nowMs_ = std::move(nowMs);
}

// Expects a bound query over kAccountColumns and takes its first row only; name and uid are both
// unique, so there is no second. The caller holds the lock.
std::optional<Account> Store::readAccount(Statement& st) {
  if (!st.step()) return std::nullopt;
  Account a;
  a.uid = st.integer(0);
  a.name = st.text(1);
  a.passHash = st.text(2);
  a.sso = st.text(3);
  a.email = st.text(4);
  a.tel = st.text(5);
  a.profile.bbname = st.text(6);
  a.profile.sex = static_cast<int>(st.integer(7));
  a.profile.classId = static_cast<int>(st.integer(8));
  a.profile.year = st.text(9);
  a.profile.month = st.text(10);
  a.profile.day = st.text(11);
  a.profile.sheng = st.text(12);
  a.profile.shi = st.text(13);
  a.profile.qu = st.text(14);
  a.school.schoolId = st.text(15);
  a.school.classId = st.text(16);
  a.school.schoolName = st.text(17);
  a.school.className = st.text(18);
  a.school.assignment = static_cast<unsigned>(st.integer(19));
  a.school.assignmentName = st.text(20);
  a.school.review = static_cast<unsigned>(st.integer(21));
  a.hasFace = st.integer(22) != 0;
  return a;
}

// Gives the new uid, or 0 when the name is taken. Looking up the name and inserting happen under
// one lock, so two threads asking for the same name cannot both get past the check; the second one
// gets 0 instead of an error from the UNIQUE column.
long long Store::createAccount(const std::string& name, const std::string& passHash,
                               const std::string& sso, const std::string& created) {
  std::lock_guard lock(mu_);
  {
    Statement taken(db_, "SELECT 1 FROM accounts WHERE name = ?");
    taken.bind(1, name);
    if (taken.step()) return 0;
  }
  // The uid is one above the highest in use. On an empty table MAX is NULL, so COALESCE gives
  // 10000 and the account gets 10001; after 10007 comes 10008. The first parameter is the one
  // inside the subquery, before the name.
  Statement st(db_,
               "INSERT INTO accounts(uid, name, pass_hash, sso, created) VALUES("
               "(SELECT COALESCE(MAX(uid), ?) + 1 FROM accounts), ?, ?, ?, ?)");
  st.bind(1, kFirstUid - 1).bind(2, name).bind(3, passHash).bind(4, sso).bind(5, created);
  st.run();
  // uid is an INTEGER PRIMARY KEY and so SQLite's rowid, which makes the last insert id the new
  // uid. It is read under the same lock as the insert.
  return db_.lastInsertId();
}

// The comparison is by exact bytes, so names that differ only in case are different accounts.
std::optional<Account> Store::accountByName(const std::string& name) {
  std::lock_guard lock(mu_);
  Statement st(db_, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE name = ?");
  st.bind(1, name);
  return readAccount(st);
}

std::optional<Account> Store::accountById(long long uid) {
  std::lock_guard lock(mu_);
  Statement st(db_, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE uid = ?");
  st.bind(1, uid);
  return readAccount(st);
}

// Both values must match and neither may be empty. The columns start out as empty text, so without
// that condition two empty inputs would find an account that never set them.
std::optional<long long> Store::accountByRecovery(const std::string& email, const std::string& tel) {
  std::lock_guard lock(mu_);
  Statement st(db_, "SELECT uid FROM accounts WHERE email = ? AND tel = ? AND email <> '' AND tel <> ''");
  st.bind(1, email).bind(2, tel);
  if (!st.step()) return std::nullopt;
  return st.integer(0);
}

// An unknown uid updates no row and raises no error; the same holds for the other setters built on
// UPDATE.
void Store::setPassword(long long uid, const std::string& passHash) {
  std::lock_guard lock(mu_);
  Statement st(db_, "UPDATE accounts SET pass_hash = ? WHERE uid = ?");
  st.bind(1, passHash).bind(2, uid).run();
}

void Store::setSso(long long uid, const std::string& sso) {
  std::lock_guard lock(mu_);
  Statement st(db_, "UPDATE accounts SET sso = ? WHERE uid = ?");
  st.bind(1, sso).bind(2, uid).run();
}

void Store::setProfile(long long uid, const Profile& p) {
  std::lock_guard lock(mu_);
  Statement st(db_,
               "UPDATE accounts SET bbname = ?, sex = ?, class_id = ?, year = ?, month = ?, day = ?, "
               "sheng = ?, shi = ?, qu = ? WHERE uid = ?");
  // The casts choose the long long overload; a plain int would be ambiguous between long long and
  // double.
  st.bind(1, p.bbname).bind(2, static_cast<long long>(p.sex)).bind(3, static_cast<long long>(p.classId));
  st.bind(4, p.year).bind(5, p.month).bind(6, p.day).bind(7, p.sheng).bind(8, p.shi).bind(9, p.qu);
  st.bind(10, uid).run();
}

void Store::setSafety(long long uid, const std::string& tel, const std::string& email) {
  std::lock_guard lock(mu_);
  Statement st(db_, "UPDATE accounts SET tel = ?, email = ? WHERE uid = ?");
  st.bind(1, tel).bind(2, email).bind(3, uid).run();
}

// Replaces the whole school record at once, so a caller that changes one field must pass the
// others as they were.
void Store::setSchool(long long uid, const School& s) {
  std::lock_guard lock(mu_);
  Statement st(db_,
               "UPDATE accounts SET school_id = ?, school_class_id = ?, school_name = ?, "
               "school_class_name = ?, assignment = ?, assignment_name = ?, review = ? WHERE uid = ?");
  st.bind(1, s.schoolId).bind(2, s.classId).bind(3, s.schoolName).bind(4, s.className);
  st.bind(5, static_cast<long long>(s.assignment)).bind(6, s.assignmentName);
  st.bind(7, static_cast<long long>(s.review)).bind(8, uid).run();
}

// A second picture overwrites the first. Pictures sit in their own table, so account reads do not
// carry them.
void Store::setFace(long long uid, const std::string& jpeg) {
  std::lock_guard lock(mu_);
  Statement st(db_, "INSERT INTO faces(uid, jpeg) VALUES(?, ?) ON CONFLICT(uid) DO UPDATE SET jpeg = excluded.jpeg");
  st.bind(1, uid).bindBlob(2, jpeg).run();
}

std::optional<std::string> Store::face(long long uid) {
  std::lock_guard lock(mu_);
  Statement st(db_, "SELECT jpeg FROM faces WHERE uid = ?");
  st.bind(1, uid);
  if (!st.step()) return std::nullopt;
  // text copies raw bytes with their length, so it serves for a blob as well.
  return st.text(0);
}

// now must be in milliseconds of the clock given to setSessionPolicy, because last_used is later
// compared with that clock. A tag that already exists makes the insert throw.
void Store::addSession(const std::string& tag, long long uid, long long now) {
  std::lock_guard lock(mu_);
  Statement st(db_, "INSERT INTO sessions(tag, uid, created, last_used) VALUES(?, ?, ?, ?)");
  st.bind(1, tag).bind(2, uid).bind(3, now).bind(4, now).run();
  // Runs after the insert, so the new session is among those counted. Age goes by when a session
  // was opened, not by its last use, so an old one still in use can be dropped. rowid decides
  // between sessions opened in the same millisecond.
  Statement trim(db_,
                 "DELETE FROM sessions WHERE uid = ? AND tag NOT IN "
                 "(SELECT tag FROM sessions WHERE uid = ? ORDER BY created DESC, rowid DESC LIMIT ?)");
  trim.bind(1, uid).bind(2, uid).bind(3, static_cast<long long>(kSessionsPerAccount)).run();
}

// The tag must belong to this uid and have been used within the idle time. With two hours (7200000
// ms) and now at 10000000, a last_used of 2800000 still counts and 2799999 does not. An expired
// row is simply not matched, and is not deleted here.
bool Store::sessionValid(long long uid, const std::string& tag) {
  std::lock_guard lock(mu_);
  const long long now = nowMs_();
  Statement st(db_, "SELECT last_used FROM sessions WHERE tag = ? AND uid = ? AND last_used >= ?");
  st.bind(1, tag).bind(2, uid).bind(3, now - sessionIdleMs_);
  if (!st.step()) return false;
  renew(tag, st.integer(0), now);
  return true;
}

bool Store::hasSession(long long uid) {
  std::lock_guard lock(mu_);
  // Commands that name the child by Uid alone use the newest live session, and keep it alive.
  const long long now = nowMs_();
  // Of several live sessions only the one used last is renewed, so the others go on ageing.
  Statement st(db_,
               "SELECT tag, last_used FROM sessions WHERE uid = ? AND last_used >= ? ORDER BY last_used DESC LIMIT 1");
  st.bind(1, uid).bind(2, now - sessionIdleMs_);
  if (!st.step()) return false;
  renew(st.text(0), st.integer(1), now);
  return true;
}

// Runs under the lock its callers already hold.
void Store::renew(const std::string& tag, long long lastUsed, long long now) {
  // A write per request would make every read wait on the disk: a minute is fine enough.
  constexpr long long kRenewStepMs = 60 * 1000;
  // After 59999 ms nothing is written, after 60000 ms it is. The stored time can therefore lag the
  // real last use by just under a minute, and a session may expire that much sooner.
  if (now - lastUsed < kRenewStepMs) return;
  Statement st(db_, "UPDATE sessions SET last_used = ? WHERE tag = ?");
  st.bind(1, now).bind(2, tag).run();
}

void Store::endSession(long long uid, const std::string& tag) {
  std::lock_guard lock(mu_);
  // Tag and uid must both match, so a tag paired with another account's uid ends nothing.
  Statement st(db_, "DELETE FROM sessions WHERE tag = ? AND uid = ?");
  st.bind(1, tag).bind(2, uid).run();
}

// An account without a row gets a default LearningState; nothing is written for it until
// setLearning.
LearningState Store::learning(long long uid) {
  std::lock_guard lock(mu_);
  Statement st(db_, "SELECT course, stage, finished_day FROM learning WHERE uid = ?");
  st.bind(1, uid);
  LearningState s;
  if (st.step()) {
    s.course = static_cast<unsigned>(st.integer(0));
    s.stage = static_cast<unsigned>(st.integer(1));
    // finishedDay stays unset for NULL, which keeps "not finished" apart from day 0.
    if (!st.isNull(2)) s.finishedDay = st.integer(2);
  }
  return s;
}

void Store::setLearning(long long uid, const LearningState& s) {
  std::lock_guard lock(mu_);
  Statement st(db_,
               "INSERT INTO learning(uid, course, stage, finished_day) VALUES(?, ?, ?, ?) "
               "ON CONFLICT(uid) DO UPDATE SET course = excluded.course, stage = excluded.stage, "
               "finished_day = excluded.finished_day");
  st.bind(1, uid).bind(2, static_cast<long long>(s.course)).bind(3, static_cast<long long>(s.stage));
  // NULL is bound explicitly so that the update clears a finish day left by the previous course.
  if (s.finishedDay) st.bind(4, *s.finishedDay);
  else st.bindNull(4);
  st.run();
}

// Lower is better. SQLite works out each right-hand side from the row as it was, so best_before
// gets the old best whatever the order of the assignments. With a best of 900, a play of 850 sets
// best_before to 900 and best to 850; a following 1000 sets last to 1000 and best_before to 850,
// and best stays 850. An equal time keeps the earlier best_at.
void Store::recordTime(TimeKind kind, long long uid, long long item, double ms, const std::string& when) {
  std::lock_guard lock(mu_);
  Statement st(db_,
               "INSERT INTO times(kind, uid, item, last_ms, best_ms, best_before, plays, best_at) "
               "VALUES(?, ?, ?, ?, ?, NULL, 1, ?) "
               "ON CONFLICT(kind, uid, item) DO UPDATE SET last_ms = excluded.last_ms, "
               "best_before = times.best_ms, plays = times.plays + 1, "
               "best_at = CASE WHEN excluded.best_ms < times.best_ms THEN excluded.best_at ELSE times.best_at END, "
               "best_ms = MIN(times.best_ms, excluded.best_ms)");
  st.bind(1, kindCode(kind)).bind(2, uid).bind(3, item).bind(4, ms).bind(5, ms).bind(6, when).run();
}

// None when the item was never played; bestBefore is unset while there has been only one play.
std::optional<TimeRecord> Store::time(TimeKind kind, long long uid, long long item) {
  std::lock_guard lock(mu_);
  Statement st(db_,
               "SELECT last_ms, best_ms, best_before, plays FROM times WHERE kind = ? AND uid = ? AND item = ?");
  st.bind(1, kindCode(kind)).bind(2, uid).bind(3, item);
  if (!st.step()) return std::nullopt;
  TimeRecord r;
  r.last = st.real(0);
  r.best = st.real(1);
  if (!st.isNull(2)) r.bestBefore = st.real(2);
  r.plays = st.integer(3);
  return r;
}

// Counts the strictly faster bests and adds one, so equal times share a rank: among 800, 900, 900
// and 950, a best of 900 ranks 2 and 950 ranks 4. The account's own row does not count against it.
long long Store::timeRank(TimeKind kind, long long item, double best) {
  std::lock_guard lock(mu_);
  Statement st(db_, "SELECT COUNT(*) + 1 FROM times WHERE kind = ? AND item = ? AND best_ms < ?");
  st.bind(1, kindCode(kind)).bind(2, item).bind(3, best);
  // A COUNT without GROUP BY gives exactly one row, so the result of step needs no check.
  st.step();
  return st.integer(0);
}

// total covers all pages while rows holds at most ten, so a page past the end has no rows but
// still the right total.
RankPage Store::timeRanking(TimeKind kind, long long item, long long page) {
  std::lock_guard lock(mu_);
  RankPage p;
  {
    Statement count(db_, "SELECT COUNT(*) FROM times WHERE kind = ? AND item = ?");
    count.bind(1, kindCode(kind)).bind(2, item);
    count.step();
    p.total = count.integer(0);
  }
  // Equal times are ordered by who reached them first, then by uid. The order is therefore fixed,
  // and a row does not appear on two pages or on none while the data stays the same.
  Statement st(db_,
               "SELECT a.bbname, t.best_ms, t.best_at FROM times t JOIN accounts a ON a.uid = t.uid "
               "WHERE t.kind = ? AND t.item = ? ORDER BY t.best_ms ASC, t.best_at ASC, t.uid ASC "
               "LIMIT ? OFFSET ?");
  st.bind(1, kindCode(kind)).bind(2, item).bind(3, kRowsPerPage).bind(4, offsetOf(page));
  while (st.step()) p.rows.push_back({st.text(0), st.real(1), st.text(2)});
  return p;
}

// Gives the record as it stood before this play, or none for a first play, so the caller can tell
// whether the score beat it. That is why the row is read before it is written.
std::optional<GameRecord> Store::recordGame(long long uid, long long gameId, long long score,
                                            const std::string& when) {
  std::lock_guard lock(mu_);
  std::optional<GameRecord> before;
  {
    Statement st(db_, "SELECT best, best_at, plays FROM games WHERE uid = ? AND game = ?");
    st.bind(1, uid).bind(2, gameId);
    if (st.step()) before = GameRecord{st.integer(0), st.text(1), st.integer(2)};
  }
  // Higher is better here, the reverse of times. With a best of 70, a score of 90 moves best and
  // best_at; another 90 only adds to plays, so the date stays that of the first.
  Statement st(db_,
               "INSERT INTO games(uid, game, best, best_at, plays) VALUES(?, ?, ?, ?, 1) "
               "ON CONFLICT(uid, game) DO UPDATE SET plays = games.plays + 1, "
               "best_at = CASE WHEN excluded.best > games.best THEN excluded.best_at ELSE games.best_at END, "
               "best = MAX(games.best, excluded.best)");
  st.bind(1, uid).bind(2, gameId).bind(3, score).bind(4, when).run();
  // Keeps this score as a row of its own, even when it is no new best.
  Statement play(db_, "INSERT INTO game_scores(uid, game, score, played_at) VALUES(?, ?, ?, ?)");
  play.bind(1, uid).bind(2, gameId).bind(3, score).bind(4, when).run();
  return before;
}

std::vector<long long> Store::gameScores(long long uid, long long gameId) {
  std::lock_guard lock(mu_);
  // A new row gets a higher rowid than those before it, so the scores come back in the order they
  // were recorded.
  Statement st(db_, "SELECT score FROM game_scores WHERE uid = ? AND game = ? ORDER BY rowid");
  st.bind(1, uid).bind(2, gameId);
  std::vector<long long> out;
  while (st.step()) out.push_back(st.integer(0));
  return out;
}

// Reads the record with the latest play included, unlike the value recordGame returns.
std::optional<GameRecord> Store::game(long long uid, long long gameId) {
  std::lock_guard lock(mu_);
  Statement st(db_, "SELECT best, best_at, plays FROM games WHERE uid = ? AND game = ?");
  st.bind(1, uid).bind(2, gameId);
  if (!st.step()) return std::nullopt;
  return GameRecord{st.integer(0), st.text(1), st.integer(2)};
}

RankPage Store::gameRanking(long long gameId, long long page) {
  std::lock_guard lock(mu_);
  RankPage p;
  {
    Statement count(db_, "SELECT COUNT(*) FROM games WHERE game = ?");
    count.bind(1, gameId);
    count.step();
    p.total = count.integer(0);
  }
  // Best score first; equal scores go to the earlier date and then to the lower uid. The score is
  // turned into a double below because both rankings fill the same RankPage rows.
  Statement st(db_,
               "SELECT a.bbname, g.best, g.best_at FROM games g JOIN accounts a ON a.uid = g.uid "
               "WHERE g.game = ? ORDER BY g.best DESC, g.best_at ASC, g.uid ASC LIMIT ? OFFSET ?");
  st.bind(1, gameId).bind(2, kRowsPerPage).bind(3, offsetOf(page));
  while (st.step()) p.rows.push_back({st.text(0), static_cast<double>(st.integer(1)), st.text(2)});
  return p;
}

long long Store::accountCount() {
  std::lock_guard lock(mu_);
  Statement st(db_, "SELECT COUNT(*) FROM accounts");
  st.step();
  return st.integer(0);
}

}  // namespace svc
