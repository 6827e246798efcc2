/*
 * Sets up the service's options, store and login limits, and answers the school commands and the
 * avatar upload. Both kinds of request first tie a uid to a live session in the store, then read
 * or write the account, and give back an Outcome holding either a refusal or an XML reply.
 * Sessions, calendar days and time texts all follow the one clock in the options, so replacing it
 * moves them together. Message counts live in memory under a lock of their own.
 */
#include "service_core.hpp"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <turbojpeg.h>

#include "command_support.hpp"

namespace svc {

namespace fs = std::filesystem;

namespace {

// The ad's info art: an "info_ad" file of the site, else the hub's default info art.
std::string findAdArt(const std::string& siteDir) {
  // A folder that is missing or cannot be read sets ec and counts as empty. The stems are tried
  // one after the other over the whole folder, so info_ad wins whatever order the files are listed
  // in.
  std::error_code ec;
  const fs::path dir = fs::path(siteDir) / "appmsg" / "android";
  for (const char* stem : {"info_ad", "info_durudo"}) {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec) && it->path().stem() == stem)
        return "appmsg/android/" + it->path().filename().string();
    }
  }
  return "appmsg/android/info_ad";
}

}  // namespace

// to_chars writes the shortest text that reads back as the same double, whatever the locale:
// 1500.0 gives 1500 and 12.5 gives 12.5.
std::string msText(double ms) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, ms);
  return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

// One bad item or a zero refuses the whole list, while blank items are skipped, so empty text
// gives an empty list and not nullopt. max also caps how many ids are taken: with max 3, "1,,2,"
// gives 1 and 2, but "1,2,3,1" is refused at its fourth id. Repeated ids are kept.
std::optional<std::vector<long long>> parseIdList(std::string_view text, long long max) {
  std::vector<long long> ids;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(pos, end - pos);
    pos = end + 1;
    if (item.find_first_not_of(" \t\r\n") == std::string_view::npos) continue;
    auto id = parseUnsigned(item, static_cast<unsigned long long>(max));
    if (!id || *id == 0 || ids.size() >= static_cast<size_t>(max)) return std::nullopt;
    ids.push_back(static_cast<long long>(*id));
  }
  return ids;
}

// Login tries: a few free (see kFreeLoginTries*), then 1 s, 2 s, 4 s ... up to 15 minutes.
// Guest accounts: 10 an hour per address.
ServiceCore::ServiceCore(ServiceOptions options)
    : options_(std::move(options)),
      store_(options_.dbPath),
      accountTries_(kFreeLoginTriesPerAccount, std::chrono::seconds(1), std::chrono::minutes(15), std::chrono::hours(1)),
      addressTries_(kFreeLoginTriesPerAddress, std::chrono::seconds(1), std::chrono::minutes(15), std::chrono::hours(1)),
      guestQuota_(10, std::chrono::hours(1)) {
  // The default clock must be in place before the next statement copies it into the store's
  // session policy; an empty function there would throw at the first session check.
  if (!options_.clock) options_.clock = [] { return std::chrono::system_clock::now(); };
  store_.setSessionPolicy(options_.sessionIdle, [clock = options_.clock] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock().time_since_epoch()).count();
  });
  if (options_.adArt.empty()) options_.adArt = findAdArt(options_.siteDir);
}

// Turns the local date into a day count, so the day changes at local midnight, not at midnight
// UTC. At UTC+8, 00:30 on 2 January 1970 gives 1, although it is still 1 January in UTC.
long long ServiceCore::today() const {
  const std::time_t t = std::chrono::system_clock::to_time_t(options_.clock());
  std::tm tm{};
  localtime_r(&t, &tm);
  const std::chrono::year_month_day ymd{std::chrono::year(tm.tm_year + 1900),
                                        std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)),
                                        std::chrono::day(static_cast<unsigned>(tm.tm_mday))};
  return std::chrono::sys_days(ymd).time_since_epoch().count();
}

// Local time, zero-padded from year down to second, so comparing two such texts as plain text
// compares the clock readings.
std::string ServiceCore::nowText() const {
  const std::time_t t = std::chrono::system_clock::to_time_t(options_.clock());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Only the code in the account row changes, to 16 random hex digits; the session rows are left as
// they are.
void ServiceCore::kick(long long uid) { store_.setSso(uid, randomHex(8)); }

void ServiceCore::setSchool(long long uid, const School& school) { store_.setSchool(uid, school); }

void ServiceCore::setMessageCount(long long uid, long long count) {
  std::lock_guard<std::mutex> lock(messagesMu_);
  messages_[uid] = count;
}

long long ServiceCore::messageCount(long long uid) const {
  std::lock_guard<std::mutex> lock(messagesMu_);
  const auto it = messages_.find(uid);
  return it == messages_.end() ? 0 : it->second;
}

Outcome ServiceCore::uploadFace(const std::string& uidText, const std::string& tag, const std::string& jpeg,
                                const std::string& base) {
  constexpr const char* kCommand = "upface";
  // Only the signed-in account changes its own picture: the form's uid must own the session tag.
  const auto uid = parseUnsigned(uidText, 1ull << 53);
  if (!uid || tag.empty() || !store_.accountById(static_cast<long long>(*uid)) ||
      !store_.sessionValid(static_cast<long long>(*uid), tag))
    return refuse(kCommand, kNotSignedIn);
  if (jpeg.size() > kMaxFaceBytes) return refuse(kCommand, "头像图片过大");
  if (!isAvatarJpeg(jpeg)) return refuse(kCommand, "头像图片格式错误");
  // Stored under the account, served under a name of the service's own making.
  store_.setFace(static_cast<long long>(*uid), jpeg);
  XmlReply r;
  // The address depends on the uid alone, so a later upload replaces the picture under the same
  // address.
  r.add("Face", base + "/faces/" + std::to_string(*uid) + ".jpg");
  return Outcome{kCommand, true, r.str()};
}

bool isAvatarJpeg(const std::string& bytes) {
  // The length test comes first so that both bytes exist. They are compared as unsigned because a
  // signed char never equals 0xFF.
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
    return false;
  tjhandle tj = tjInitDecompress();
  if (!tj) return false;
  int w = 0, h = 0, sub = 0, space = 0;
  // The header's size is checked before any pixels are allocated, which fixes the buffer at 200 *
  // 200 * 3 = 120000 bytes.
  bool ok = tjDecompressHeader3(tj, reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<unsigned long>(bytes.size()), &w, &h, &sub, &space) == 0 &&
            w == kAvatarSide && h == kAvatarSide;
  // The whole picture must decode, not only its header.
  if (ok) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
    ok = tjDecompress2(tj, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                       pixels.data(), w, 0, h, TJPF_RGB, 0) == 0;
  }
  // Failures after the handle was made also come through here, so it is freed on each path.
  tjDestroy(tj);
  return ok;
}

// These commands carry a Uid and no session tag, so hasSession accepts any live session of the
// account. A body that does not parse is refused under an empty command name, since none is known
// yet.
Outcome ServiceCore::school(std::string_view body) {
  auto parsed = parseCommand(body);
  if (auto* why = std::get_if<std::string>(&parsed)) return refuse("", *why);
  const Command& c = std::get<Command>(parsed);
  const auto uid = parseUnsigned(c.get("Uid"), 1ull << 53);
  std::optional<Account> a;
  if (uid) a = store_.accountById(static_cast<long long>(*uid));
  if (!a || !store_.hasSession(a->uid)) return refuse(c.name, kNotSignedIn);
  const School& s = a->school;
  XmlReply r;
  if (c.name == "getSchoolInfo") {
    if (s.schoolName.empty()) return refuse(c.name, "您还没有加入学校");
    r.add("SchoolId", s.schoolId).add("ClassId", s.classId);
    r.add("SchoolName", s.schoolName).add("ClassName", s.className);
  } else if (c.name == "getSchoolSX") {
    if (s.assignment == 0) return refuse(c.name, "暂无学习任务");
    r.add("Chapters", static_cast<long long>(s.assignment));
    // An assignment without a name is called by its number: 3 gives 第3课.
    r.add("Chapters_name", s.assignmentName.empty() ? "第" + std::to_string(s.assignment) + "课"
                                                    : s.assignmentName);
  } else if (c.name == "getSchoolSXFX") {
    if (s.review == 0) return refuse(c.name, "暂无复习任务");
    r.add("Chapters", static_cast<long long>(s.review));
  } else {
    return refuse(c.name, kUnknownCommand);
  }
  return reply(c, std::move(r));
}

}  // namespace svc
