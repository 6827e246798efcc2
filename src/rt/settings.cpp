/*
 * Builds a string map of settings from defaults, a file and the environment, then converts values
 * when they are read. Loading goes through set, which trims each value and checks host settings,
 * so a refused one leaves the earlier value in place and adds to the problem list. One
 * process-wide instance is created on first use unless setGlobal supplies it beforehand.
 */
#include "rt/settings.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "rt/app_config.hpp"
#include "rt/net/url.hpp"

namespace rt {
namespace {

std::string trim(std::string s) {
  // The parameter is unsigned because isspace is undefined for negative char values.
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() turns the reverse match into the position just after the last kept character, so " a b
  // " becomes "a b"; an all-blank string is already empty by now.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::filesystem::path defaultDataDir() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the system's temporary folder.
  std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
  return base / ".local" / "share" / appConfig().dataFolder;
}

std::filesystem::path defaultPackageDir() {
  auto exe = Settings::executableDir();
  if (exe.empty()) return std::filesystem::current_path() / "package";
  // The application sits in <build>/src/app and tests and tools one level deeper or higher; the
  // build writes the package to <build>/package.
  const std::filesystem::path candidates[] = {exe / ".." / ".." / "package", exe / ".." / "package", exe / "package"};
  for (const auto& c : candidates) {
    // With an error code, a candidate that cannot be examined is passed over instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(c, ec)) return c.lexically_normal();
  }
  // When no candidate exists the first is still returned, so callers may get a folder that is not
  // there.
  return candidates[0].lexically_normal();
}

const HostSetting* hostSetting(const std::string& key) {
  for (const auto& h : appConfig().hosts)
    if (h.key == key) return &h;
  return nullptr;
}

// A function-local static is built on first use, which avoids depending on the initialisation
// order of other globals.
std::unique_ptr<Settings>& globalSlot() {
  static std::unique_ptr<Settings> slot;
  return slot;
}

}  // namespace

Settings::Settings() {
  // Fallbacks are stored directly, without the trimming and host checks that set applies.
  for (const auto& h : appConfig().hosts) values_[h.key] = h.fallback;
  values_[kPackageDir] = defaultPackageDir().string();
  values_[kDataDir] = defaultDataDir().string();
}

Settings Settings::load(const std::filesystem::path& settingsFile) {
  Settings s;
  // The data folder is needed first, to find the default settings file.
  if (const char* data = std::getenv(environmentVariable(kDataDir).c_str()); data && *data) s.set(kDataDir, data);
  std::filesystem::path file = settingsFile;
  if (file.empty()) {
    // The search uses the data folder known at this point; a data_dir inside the file found does
    // not start another search.
    auto candidate = s.dataDir() / "settings.conf";
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) file = candidate;
  }
  if (!file.empty() && !s.mergeFile(file)) s.problem("settings: cannot read " + file.string());
  // The environment comes last so that it overrides the file, including a data_dir the file has
  // just replaced.
  s.mergeEnvironment();
  return s;
}

Settings Settings::fromCommandLine(int argc, const char* const* argv) {
  std::filesystem::path file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i] ? argv[i] : "";
    // A trailing --settings without a path is ignored, and when the option is repeated the last
    // one wins. In the joined form, 11 is the length of "--settings=".
    if (a == "--settings" && i + 1 < argc) file = argv[++i];
    else if (a.rfind("--settings=", 0) == 0) file = a.substr(11);
  }
  return load(file);
}

const Settings& Settings::global() {
  auto& slot = globalSlot();
  if (!slot) slot = std::make_unique<Settings>(load());
  return *slot;
}

// This destroys the previous instance, so references obtained earlier from global() must no longer
// be used.
void Settings::setGlobal(Settings s) { globalSlot() = std::make_unique<Settings>(std::move(s)); }

bool Settings::isSecretKey(const std::string& key) {
  const std::string k = lower(key);
  // Matching is by substring in any case, so "API_Token" is secret, and so is a harmless name such
  // as "keyboard".
  for (const char* word : {"pass", "secret", "token", "key", "pwd"})
    if (k.find(word) != std::string::npos) return true;
  return false;
}

bool Settings::isHostKey(const std::string& key) { return hostSetting(key) != nullptr; }

std::string Settings::environmentVariable(const std::string& key) {
  std::string name = appConfig().envPrefix;
  for (unsigned char c : key) name.push_back(static_cast<char>(std::toupper(c)));
  return name;
}

void Settings::problem(std::string text) {
  std::cerr << text << '\n';
  problems_.push_back(std::move(text));
}

// Values of keys that are not host settings are stored after trimming with no further check, even
// when empty.
bool Settings::set(const std::string& key, const std::string& rawValue) {
  std::string value = trim(rawValue);
  if (const HostSetting* host = hostSetting(key)) {
    std::string why = net::transportProblem(value);
    if (why.empty()) {
      // The result is used without a test, relying on transportProblem returning an empty reason
      // only for values that parse.
      auto p = net::parseHttpUrl(value);
      if (!p->query.empty() || value.find('#') != std::string::npos) why = "a host carries no query or fragment";
    }
    if (!why.empty()) {
      // The value is not traced: a refused address may carry credentials or a token.
      problem("settings: refused " + key + " (" + why + ")");
      return false;
    }
    // Normalising the ending lets callers append paths uniformly: a folder "files" becomes
    // "files/", while a non-folder "api//" becomes "api".
    if (host->isFolder && value.back() != '/') value.push_back('/');
    if (!host->isFolder) while (value.size() > 1 && value.back() == '/') value.pop_back();
  }
  values_[key] = value;
  return true;
}

std::optional<std::string> Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  return get(key).value_or(fallback);
}

int64_t Settings::getInt(const std::string& key, int64_t fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  try {
    size_t used = 0;
    int64_t n = std::stoll(*v, &used, 10);
    // The whole value must be consumed: "42" gives 42, but "42px" stops after 2 of 4 characters
    // and gives the fallback. Empty and out-of-range text throws and ends there too.
    return used == v->size() ? n : fallback;
  } catch (...) {
    return fallback;
  }
}

double Settings::getDouble(const std::string& key, double fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  try {
    size_t used = 0;
    double n = std::stod(*v, &used);
    // Trailing text is rejected as in getInt, so "1.5x" gives the fallback, not 1.5.
    return used == v->size() ? n : fallback;
  } catch (...) {
    return fallback;
  }
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  const std::string s = lower(*v);
  if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
  if (s == "0" || s == "false" || s == "no" || s == "off") return false;
  return fallback;
}

std::string Settings::getUrl(const std::string& key, const std::string& fallback) const {
  auto v = get(key);
  // The transport is checked again on reading because set only checks host settings, and other
  // keys can hold addresses too.
  if (!v || !net::isAllowedTransport(*v)) return fallback;
  return *v;
}

bool Settings::mergeFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Only a failed open returns false; bad lines are reported or skipped and reading goes on.
  if (!in) return false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    // The first '=' separates, so a value may contain more of them: "a = b=c" stores "b=c" under
    // "a".
    auto eq = line.find('=');
    if (eq == std::string::npos) {
      problem("settings: " + file.string() + ":" + std::to_string(number) + ": no '=' on this line");
      continue;
    }
    std::string key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    set(key, line.substr(eq + 1));
  }
  return true;
}

void Settings::mergeEnvironment() {
  auto take = [this](const std::string& key) {
    // An empty variable counts as unset, so it cannot blank out a value from the file.
    if (const char* v = std::getenv(environmentVariable(key).c_str()); v && *v) set(key, v);
  };
  for (const auto& h : appConfig().hosts) take(h.key);
  take(kPackageDir);
  take(kDataDir);
}

std::filesystem::path Settings::executableDir() {
  std::error_code ec;
  // The link names the running executable on Linux; where it cannot be read, the empty result
  // sends defaultPackageDir to the current directory.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

}  // namespace rt
