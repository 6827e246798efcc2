#pragma once
// Application settings: a flat key/value record with typed getters.
//
// Sources, later ones winning: built-in defaults < the settings file < environment variables.
// The file is `--settings PATH` when given, else `<data dir>/settings.conf` when it exists; it
// holds `key = value` lines, with blank lines and lines starting with '#' ignored.
//
// Well-known keys (constants below) and the host settings the application names (AppConfig::hosts)
// are also taken from environment variables, <AppConfig::envPrefix><KEY in capitals>:
//   package_dir   default <exe dir>/../../package   (the package folder of package addresses;
//                 the first of ../../package, ../package, package that exists)
//   data_dir      default $HOME/.local/share/<AppConfig::dataFolder>   (stores, settings.conf)
//   each host setting: its fallback
// Every other key (web links, store pages, ...) is free-form and read with the getters.
//
// Host settings carry their scheme. Plain http is accepted for loopback hosts only; any other
// host must use https (the HTTP client always checks certificates). A host value that breaks the
// rule is refused with a trace and the default stays. A folder host always ends in "/", the others
// never do.
// Traces name keys, and never print the value of a key that looks secret (pass, secret, token, key).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Settings {
 public:
  static constexpr const char* kPackageDir = "package_dir";
  static constexpr const char* kDataDir = "data_dir";

  // Defaults only.
  Settings();

  // Defaults, then the file, then the environment. `settingsFile` empty: <data dir>/settings.conf.
  static Settings load(const std::filesystem::path& settingsFile = {});
  // As load(), taking `--settings PATH` (or `--settings=PATH`) from the command line.
  static Settings fromCommandLine(int argc, const char* const* argv);

  // The settings the application runs with. Until setGlobal is called: load() on first use.
  static const Settings& global();
  static void setGlobal(Settings s);

  // Raw access. set() applies the host rule to host settings and returns false when refused.
  bool set(const std::string& key, const std::string& value);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<std::string> get(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  int64_t getInt(const std::string& key, int64_t fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0) const;
  // "1", "true", "yes", "on" / "0", "false", "no", "off" (any case); anything else: fallback.
  bool getBool(const std::string& key, bool fallback = false) const;
  // An address setting that obeys the transport rule; a missing or refused value gives fallback.
  std::string getUrl(const std::string& key, const std::string& fallback = "") const;

  std::filesystem::path packageDir() const { return getString(kPackageDir); }
  std::filesystem::path dataDir() const { return getString(kDataDir); }

  // Reads `key = value` lines into these settings; false when the file cannot be read.
  bool mergeFile(const std::filesystem::path& file);
  // Takes the well-known keys' and host settings' variables from the process environment.
  void mergeEnvironment();

  // Problems met while loading (refused values, unreadable file), also traced to stderr.
  const std::vector<std::string>& problems() const { return problems_; }
  const std::map<std::string, std::string>& all() const { return values_; }

  static bool isSecretKey(const std::string& key);
  static bool isHostKey(const std::string& key);
  // The environment variable of a key: "data_dir" -> "<envPrefix>DATA_DIR".
  static std::string environmentVariable(const std::string& key);
  // The folder of the running executable ("" when unknown).
  static std::filesystem::path executableDir();

 private:
  void problem(std::string text);
  std::map<std::string, std::string> values_;
  std::vector<std::string> problems_;
};

}  // namespace rt
