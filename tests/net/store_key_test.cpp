// Where the protected stores' key goes: the key file when no secret service can be asked, the
// desktop secret service when one runs (checked in a child process under its own session bus).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include "net_support.hpp"
#include "rt/store/key_source.hpp"
#include "rt/store/stores.hpp"

namespace {

namespace fs = std::filesystem;
using rt::store::ProtectedStore;
namespace keysource = rt::store::keysource;

// Carries the scratch folder to the child process. Its presence also marks a process as that
// child.
constexpr const char* kChildDir = "DURUDO_TEST_KEYRING_CHILD_DIR";

// Sets (or, for null, unsets) an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, since setenv may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was unset before is unset again, not left as an empty string.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The other store tests expect key files: a developer's own keyring stays out of them.
struct NoKeyringByDefault : testing::Environment {
  void SetUp() override {
    // The child is left out because its test needs the service to be allowed.
    if (!std::getenv(kChildDir)) ::setenv("DURUDO_SECRET_SERVICE", "0", 1);
  }
};
// Initialising this variable registers the environment before main runs, so it is in force for the
// tests of the whole binary. The framework takes ownership of the object, so nothing here deletes
// it.
const auto* const kNoKeyring = testing::AddGlobalTestEnvironment(new NoKeyringByDefault);

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A socket that takes connections and never says a word, like a hung bus.
struct SilentSocket {
  // The kernel completes connections into the listen backlog although accept is never called. A
  // client therefore connects at once and then waits for an answer that does not come.
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  explicit SilentSocket(const fs::path& at) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // At most size - 1 characters are copied into the zeroed array, so the path stays terminated.
    at.string().copy(addr.sun_path, sizeof addr.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd, 16), 0);
  }
  ~SilentSocket() { ::close(fd); }
};

TEST(StoreKey, GoesToTheKeyFileWhenNoSecretServiceCanBeAsked) {
  nettest::ScratchDir dir;
  const std::string deadBus = "unix:path=" + (dir.path / "no-bus").string();
  SilentSocket silent(dir.path / "silent-bus");
  const std::string silentBus = "unix:path=" + (dir.path / "silent-bus").string();
  struct Case {
    const char* what;
    const char* bus;     // DBUS_SESSION_BUS_ADDRESS, null: unset
    const char* toggle;  // DURUDO_SECRET_SERVICE, null: unset
    bool markerBefore;   // the key was once handed to a secret service
    // persistent is whether writes reach the disk, keyFile whether a key file exists afterwards.
    // Both are false where the marker says that a service holds the key and it cannot be reached:
    // a new key could not open the old data.
    bool persistent, keyFile;
  } cases[] = {
      {"no session bus", nullptr, nullptr, false, true, true},
      {"turned off", deadBus.c_str(), "0", false, true, true},
      {"bus that does not answer", deadBus.c_str(), nullptr, false, true, true},
      {"autolaunch address refused", "autolaunch:", nullptr, false, true, true},
      {"turned off, old service note ignored", deadBus.c_str(), "0", true, true, true},
      {"service that kept the key out of reach", nullptr, nullptr, true, false, false},
      {"same, bus that does not answer", deadBus.c_str(), nullptr, true, false, false},
      // Last: the process keeps its session bus connection, here the one that never finished.
      {"bus that hangs: gives up after a short timeout", silentBus.c_str(), nullptr, false, true, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case keeps the key, marker and data of one from deciding the next.
    const fs::path folder = dir.path / std::to_string(n++);
    const fs::path data = folder / "protected" / "p.sealed", key = folder / "keys" / "protected.key";
    const fs::path marker = keysource::markerFile(key);
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.bus), toggle("DURUDO_SECRET_SERVICE", c.toggle);
    // Recreates what an earlier run with a service leaves behind. The data is not really sealed;
    // it only has to be found unchanged at the end.
    if (c.markerBefore) {
      fs::create_directories(marker.parent_path());
      std::ofstream(marker) << "note\n";
      fs::create_directories(data.parent_path());
      std::ofstream(data, std::ios::binary) << "DRDPROT1 sealed under the service's key";
    }
    const std::string dataBefore = c.markerBefore ? slurp(data) : "";
    const auto start = std::chrono::steady_clock::now();
    // The capture spans both opens, so the checks below cover whatever either of them writes to
    // stderr.
    testing::internal::CaptureStderr();
    {
      // The inner scope closes this store before the second open, so a value found there must have
      // come from disk and not from memory.
      auto store = ProtectedStore::open(data, key, "p");
      EXPECT_EQ(store->persistent(), c.persistent);
      // set() returns whether the value was stored for good; when it was not, it still answers
      // from memory.
      EXPECT_EQ(store->set("PassWord", "pw-key-file-1"), c.persistent);
      EXPECT_EQ(store->get("PassWord")->asString(), "pw-key-file-1");  // kept for the run either way
    }
    auto again = ProtectedStore::open(data, key, "p");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));  // never waits out D-Bus's 25 s
    // The stored value must not turn up in diagnostics.
    EXPECT_EQ(err.find("pw-key-file"), std::string::npos);
    EXPECT_EQ(fs::exists(key), c.keyFile);
    if (c.persistent) {
      ASSERT_TRUE(again->get("PassWord"));
      EXPECT_EQ(again->get("PassWord")->asString(), "pw-key-file-1");
      struct stat st {};
      ASSERT_EQ(::stat(key.c_str(), &st), 0);
      // The mask drops the file type bits, leaving read and write for the owner alone.
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    } else {
      EXPECT_FALSE(again->has("PassWord"));
      EXPECT_EQ(slurp(data), dataBefore);  // left for the run that reaches the service again
      EXPECT_FALSE(fs::exists(data.string() + ".unreadable"));
      EXPECT_NE(err.find("cannot be reached"), std::string::npos);
    }
    // Falling back to a key file neither writes the marker nor removes one that was there.
    EXPECT_EQ(fs::exists(marker), c.markerBefore);
  }
}

// Run by the test below inside `dbus-run-session` with an unlocked keyring; skipped otherwise.
TEST(StoreKeyChild, KeepsTheKeyInTheSecretService) {
  // Without the variable this is an ordinary run with no keyring prepared, so the test skips
  // itself.
  const char* root = std::getenv(kChildDir);
  if (!root) GTEST_SKIP() << "runs only inside StoreKey.UsesTheSecretServiceWhereOneRuns";
  ASSERT_TRUE(keysource::serviceAllowed());
  const fs::path fresh = fs::path(root) / "fresh", old = fs::path(root) / "old";
  const fs::path freshKey = fresh / "keys" / "protected.key", oldKey = old / "keys" / "protected.key";
  {
    // The service is off only in this scope, which makes the store create a key file as an earlier
    // run without a service would have.
    ScopedEnv off("DURUDO_SECRET_SERVICE", "0");  // a key file from before
    ASSERT_TRUE(ProtectedStore::open(old / "p.sealed", oldKey, "p")->set("PassWord", "pw-old"));
  }
  ASSERT_TRUE(fs::exists(oldKey));
  {
    // With the service on, the two folders part ways: the fresh one has no key yet and hands it to
    // the service, the old one goes on with its key file.
    auto store = ProtectedStore::open(fresh / "p.sealed", freshKey, "p");
    ASSERT_TRUE(store->persistent());
    ASSERT_TRUE(store->set("PassWord", "pw-in-keyring"));
    auto oldStore = ProtectedStore::open(old / "p.sealed", oldKey, "p");
    EXPECT_EQ(oldStore->get("PassWord")->asString(), "pw-old");
    EXPECT_TRUE(oldStore->set("Other", "x"));
  }
  keysource::Key key{};
  // Keys are filed in the service by the path of the key file they stand in for, so asking for
  // another path finds nothing even though a key is stored.
  EXPECT_EQ(keysource::lookup(freshKey, key), keysource::Lookup::Found);
  EXPECT_EQ(keysource::lookup(fresh / "keys" / "elsewhere.key", key), keysource::Lookup::Missing);
  auto reopened = ProtectedStore::open(fresh / "p.sealed", freshKey, "p");
  ASSERT_TRUE(reopened->get("PassWord"));
  EXPECT_EQ(reopened->get("PassWord")->asString(), "pw-in-keyring");
  EXPECT_FALSE(fs::exists(freshKey));
  EXPECT_TRUE(fs::exists(keysource::markerFile(freshKey)));
  EXPECT_EQ(ProtectedStore::open(old / "p.sealed", oldKey, "p")->get("Other")->asString(), "x");
  EXPECT_TRUE(fs::exists(oldKey));  // the old key file stays in use
  EXPECT_FALSE(fs::exists(keysource::markerFile(oldKey)));
}

// Returns the first executable match, as a shell would. Empty PATH entries are skipped and an
// unset PATH finds nothing.
std::optional<std::string> inPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && ::access((fs::path(d) / tool).c_str(), X_OK) == 0) return (fs::path(d) / tool).string();
  return std::nullopt;
}

// Starts this same test binary again under a private session bus with an unlocked keyring, so that
// only the child test runs there. The child reports through its exit status and its log.
TEST(StoreKey, UsesTheSecretServiceWhereOneRuns) {
  if (!keysource::builtIn()) GTEST_SKIP() << "built without libsecret";
  const auto keyring = inPath("gnome-keyring-daemon"), session = inPath("dbus-run-session");
  const auto timeout = inPath("timeout");
  if (!keyring || !session || !timeout) GTEST_SKIP() << "needs gnome-keyring-daemon, dbus-run-session and timeout";
  nettest::ScratchDir dir;
  const fs::path home = dir.path / "home", runtime = dir.path / "run", log = dir.path / "child.log";
  fs::create_directories(home / "share");
  fs::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  // Resolving the link gives the path of the running binary; inside the child's shell,
  // /proc/self/exe would name another program.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // The keyring lives in the scratch folder; no display, so nothing can ever prompt.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u DURUDO_SECRET_SERVICE -u DBUS_SESSION_BUS_ADDRESS"
                          " HOME='" + home.string() + "' XDG_DATA_HOME='" + (home / "share").string() +
                          "' XDG_RUNTIME_DIR='" + runtime.string() + "' " + kChildDir + "='" + dir.path.string() +
                          "' ASAN_OPTIONS=detect_leaks=0 '" + *timeout + "' 60 '" + *session +
                          "' -- sh -c 'echo -n pw | \"$0\" --unlock --components=secrets >/dev/null &&"
                          " exec \"$1\" --gtest_filter=StoreKeyChild.*' '" + *keyring + "' '" + self + "' >'" +
                          log.string() + "' 2>&1";
  // timeout ends the child after 60 seconds should the bus or the keyring hang. In the inner sh
  // script, $0 is the keyring daemon and $1 this binary, which exec puts in the shell's place so
  // that its exit status is the one returned.
  const int status = std::system(cmd.c_str());
  const std::string out = slurp(log);
  EXPECT_EQ(status, 0) << out;
  // An exit status of 0 is not enough, because a skipped test also gives it. The summary has to
  // count one test as passed.
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
  EXPECT_EQ(out.find("pw-in-keyring"), std::string::npos);
  // Checked again from outside: the child's fresh store left no key on disk.
  EXPECT_FALSE(fs::exists(dir.path / "fresh" / "keys" / "protected.key"));
}

}  // namespace
