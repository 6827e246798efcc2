#include <gtest/gtest.h>

#include <fstream>

#include "com/data/AppPlatform.hpp"
#include "net_support.hpp"
#include "rt/app_config.hpp"
#include "rt/display/stage.hpp"
#include "rt/net/address.hpp"
#include "rt/net/url.hpp"
#include "rt/settings.hpp"

namespace {

namespace fs = std::filesystem;
using rt::Settings;
constexpr const char* kServiceHost = AppPlatform::kServiceHost;
constexpr const char* kSiteRoot = AppPlatform::kSiteRoot;
constexpr const char* kAvatarHost = AppPlatform::kAvatarHost;

// Sets environment variables for one test and puts the old values back.
struct ScopedEnv {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  void set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name.c_str(), value, 1);
    else unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }
};

TEST(Settings, DefaultsThenFileThenEnvironment) {
  nettest::ScratchDir dir;
  ScopedEnv env;
  for (const char* v : {"DURUDO_SERVICE_HOST", "DURUDO_SITE_ROOT", "DURUDO_AVATAR_HOST", "DURUDO_PACKAGE_DIR"})
    env.set(v, nullptr);
  env.set("DURUDO_DATA_DIR", dir.path.c_str());

  Settings defaults = Settings::load();
  EXPECT_EQ(defaults.getString(kServiceHost), "http://127.0.0.1:18080");
  EXPECT_EQ(defaults.getString(kSiteRoot), "http://127.0.0.1:18080/site/");
  EXPECT_EQ(defaults.getString(kAvatarHost), "http://127.0.0.1:18080");
  EXPECT_EQ(defaults.dataDir(), dir.path);

  std::ofstream(dir.path / "settings.conf") << "# links\n"
                                               "service_host = https://learn.example.org/\n"
                                               "site_root=https://learn.example.org/site\n"
                                               "avatar_host = http://evil.example.org\n"  // refused: plain http
                                               "store_page = https://store.example.org/app?id=1\n"
                                               "retries = 3\n"
                                               "fullscreen = yes\n"
                                               "broken line\n";
  Settings fromFile = Settings::load();
  EXPECT_EQ(fromFile.getString(kServiceHost), "https://learn.example.org");
  EXPECT_EQ(fromFile.getString(kSiteRoot), "https://learn.example.org/site/");
  EXPECT_EQ(fromFile.getString(kAvatarHost), "http://127.0.0.1:18080");
  EXPECT_EQ(fromFile.getUrl("store_page"), "https://store.example.org/app?id=1");
  EXPECT_EQ(fromFile.getInt("retries"), 3);
  EXPECT_EQ(fromFile.getInt("store_page", -1), -1);
  EXPECT_TRUE(fromFile.getBool("fullscreen"));
  EXPECT_EQ(fromFile.problems().size(), 2u);  // the refused host and the broken line

  env.set("DURUDO_SERVICE_HOST", "http://localhost:9999");
  Settings withEnv = Settings::load();
  EXPECT_EQ(withEnv.getString(kServiceHost), "http://localhost:9999");

  const char* argv[] = {"app", "--settings", "/nonexistent/settings.conf"};
  Settings cli = Settings::fromCommandLine(3, argv);
  EXPECT_EQ(cli.problems().size(), 1u);
  EXPECT_EQ(cli.getString(kSiteRoot), "http://127.0.0.1:18080/site/");
}

TEST(Settings, OnlyLoopbackMayUsePlainHttp) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"http://127.0.0.1:18080", true},      {"http://127.8.9.10/x", true},
      {"http://localhost/x", true},          {"http://[::1]:80/", true},
      {"https://example.org/", true},        {"http://example.org/", false},
      {"http://127.0.0.1.evil.org/", false}, {"http://127.0.0.1@evil.org/", false},
      {"https://user:pw@example.org/", false}, {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},         {"127.0.0.1:18080", false},
      {"", false},                           {"http://", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::net::isAllowedTransport(c.url), c.allowed) << c.url;

  Settings s;
  EXPECT_FALSE(s.set(kServiceHost, "http://example.org"));
  EXPECT_FALSE(s.set(kSiteRoot, "https://example.org/site?x=1"));
  EXPECT_TRUE(s.set(kAvatarHost, "https://a.example.org"));
  EXPECT_EQ(s.getString(kServiceHost), "http://127.0.0.1:18080");
}

TEST(Settings, SecretValuesNeverReachATrace) {
  testing::internal::CaptureStderr();
  Settings s;
  s.set("service_host_token", "hunter2-secret");
  s.set(kServiceHost, "http://evil.example.org/?pass=hunter2");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("hunter2"), std::string::npos) << err;
  EXPECT_TRUE(Settings::isSecretKey("PassWord"));
  EXPECT_FALSE(Settings::isSecretKey("site_root"));
}

TEST(Address, TrustedRemotesAreUnderTheConfiguredHosts) {
  Settings s;
  ASSERT_TRUE(s.set(kSiteRoot, "https://site.example.org/root/"));
  struct Case {
    const char* url;
    bool trusted;
  };
  const Case cases[] = {
      {"http://127.0.0.1:18080/face/1.jpg", true},   // service and avatar host
      {"https://site.example.org/other/info.bin", true},
      {"http://site.example.org/root/x", false},     // another scheme
      {"https://site.example.org:444/root/x", false},  // another port
      {"https://evil.example.org/root/x", false},
      {"http://127.0.0.1:18081/x", false},
      {"http://127.0.0.1:18080@evil.example.org/x", false},
      {"/appapk/boot/x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::net::isTrustedRemote(c.url, s), c.trusted) << c.url;
  EXPECT_EQ(rt::net::joinUrl(s.getString(kSiteRoot), "android/sxmodule"), "https://site.example.org/root/android/sxmodule");
  EXPECT_EQ(rt::net::joinUrl("http://h:1", "/main.ashx"), "http://h:1/main.ashx");
  EXPECT_EQ(rt::net::joinUrl("http://h:1/", "/main.ashx"), "http://h:1/main.ashx");
}

TEST(Address, PackageAddressesCannotLeaveThePackage) {
  nettest::ScratchDir root;
  const fs::path pkg = root.path / "package";
  fs::create_directories(pkg / "boot");
  std::ofstream(pkg / "boot" / "login.bin") << "inside";
  std::ofstream(root.path / "secret.txt") << "outside";
  fs::create_symlink(root.path / "secret.txt", pkg / "boot" / "link-out");
  fs::create_symlink(root.path, pkg / "dir-out");
  fs::create_symlink(pkg / "boot" / "login.bin", pkg / "link-in");

  struct Case {
    const char* address;
    rt::net::FetchError error;  // None: loads "inside"
  };
  const Case cases[] = {
      {"/appapk/boot/login.bin", rt::net::FetchError::None},
      {"appapk/boot/login.bin", rt::net::FetchError::None},
      {"/appapk/boot/login.bin?tag=5", rt::net::FetchError::None},
      {"/appapk//boot/./login.bin", rt::net::FetchError::None},
      {"/appapk/link-in", rt::net::FetchError::None},  // a link that stays inside is fine
      {"/appapk/../secret.txt", rt::net::FetchError::BadAddress},
      {"/appapk/boot/../../secret.txt", rt::net::FetchError::BadAddress},
      {"/appapk/boot/link-out", rt::net::FetchError::BadAddress},
      {"/appapk/dir-out/secret.txt", rt::net::FetchError::BadAddress},
      {"/appapk//etc/passwd", rt::net::FetchError::NotFound},  // stays relative to the package
      {"/etc/passwd", rt::net::FetchError::BadAddress},
      {"/appapk/", rt::net::FetchError::BadAddress},
      {"/appapk/boot/missing.bin", rt::net::FetchError::NotFound},
      {"/appapk/boot", rt::net::FetchError::NotFound},  // a folder is no file
  };
  for (const auto& c : cases) {
    auto r = rt::net::PackageReader::readNow(c.address, pkg, 1 << 20);
    EXPECT_EQ(r.error, c.error) << c.address << ": " << r.message;
    if (c.error == rt::net::FetchError::None) EXPECT_EQ(rt::net::toText(r.body), "inside") << c.address;
    else EXPECT_TRUE(r.body.empty()) << c.address;
  }
  EXPECT_EQ(rt::net::PackageReader::readNow("/appapk/boot/login.bin", pkg, 3).error, rt::net::FetchError::TooLarge);

  // Delivery goes through the loop, never from inside read().
  rt::Loop loop(rt::Loop::ClockKind::Real);
  std::optional<rt::net::FetchResult> got;
  rt::net::PackageReader::read("/appapk/boot/login.bin", pkg, 1 << 20, [&](rt::net::FetchResult r) { got = std::move(r); });
  EXPECT_FALSE(got);
  loop.tick();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok);
}

// The platform layer holds none of the application's names: under another configuration its
// settings, package addresses, trusted hosts and stage follow that one, and the application's
// own are plain strings.
TEST(AppConfig, ThePlatformTakesTheApplicationsNames) {
  struct Installed {
    explicit Installed(rt::AppConfig c) { rt::setAppConfig(std::move(c)); }
    ~Installed() { AppPlatform::install(); }
  };
  rt::AppConfig other;
  other.envPrefix = "OTHERAPP_";
  other.dataFolder = "otherapp";
  other.packageFolder = "pkg";
  other.hosts = {{"api_host", "http://127.0.0.1:9000", false}, {"files_root", "http://127.0.0.1:9001/f", true}};
  other.stageWidth = 640;
  other.stageHeight = 480;
  nettest::ScratchDir dir;
  ScopedEnv env;
  env.set("HOME", dir.path.c_str());
  env.set("DURUDO_DATA_DIR", "/nonexistent/durudo");
  env.set("DURUDO_SERVICE_HOST", "http://localhost:1");
  env.set("OTHERAPP_API_HOST", "http://localhost:2/");
  env.set("OTHERAPP_DATA_DIR", nullptr);
  Installed installed(other);

  Settings s = Settings::load();
  EXPECT_EQ(s.dataDir(), dir.path / ".local" / "share" / "otherapp");
  EXPECT_EQ(s.getString("api_host"), "http://localhost:2");
  EXPECT_FALSE(s.has(kServiceHost));
  EXPECT_EQ(Settings::environmentVariable(Settings::kPackageDir), "OTHERAPP_PACKAGE_DIR");
  EXPECT_TRUE(s.set("files_root", "https://files.example.org/x"));
  EXPECT_EQ(s.getString("files_root"), "https://files.example.org/x/");
  EXPECT_FALSE(s.set("api_host", "http://example.org"));
  EXPECT_TRUE(s.set(kServiceHost, "http://example.org"));  // no host setting here: free-form

  EXPECT_TRUE(rt::net::isTrustedRemote("https://files.example.org/y.png", s));
  EXPECT_TRUE(rt::net::isTrustedRemote("http://localhost:2/face.jpg", s));
  EXPECT_FALSE(rt::net::isTrustedRemote("http://127.0.0.1:18080/face.jpg", s));

  EXPECT_TRUE(rt::net::isPackageAddress("/pkg/boot/a.art"));
  EXPECT_TRUE(rt::net::isPackageAddress("pkg/boot/a.art"));
  EXPECT_FALSE(rt::net::isPackageAddress("/pkgs/boot/a.art"));
  EXPECT_FALSE(rt::net::isPackageAddress("/appapk/boot/a.art"));
  EXPECT_EQ(rt::net::packageRelativePath("/pkg/boot/a.art"), fs::path("boot/a.art"));

  auto stage = rt::make<rt::Stage>();
  EXPECT_EQ(stage->stageWidth(), 640);
  EXPECT_EQ(stage->stageHeight(), 480);
  EXPECT_EQ(rt::make<rt::Stage>(-1, 0)->stageWidth(), 640);
}

}  // namespace
