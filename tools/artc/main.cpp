// artc: the build's art tool.
//   artc compile SRC -o OUT [--lib DIR] [--root DIR] [--scramble] [--depfile FILE] [--sign-key KEY]
//   artc keygen --secret KEY --public PUB [--existing]  (makes KEY when missing unless --existing;
//                                                       writes its public half to PUB)
//   artc sign FILE --key KEY                (writes FILE.sig)
//   artc verify FILE --public PUB
//   artc dump FILE                          (lists a bundle, scrambled or plain)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "rt/art/bundle_format.hpp"
#include "rt/art/scramble.hpp"
#include "rt/art/signature.hpp"
#include "artsrc/source_compiler.hpp"

namespace fs = std::filesystem;
using namespace rt::art;
using namespace artsrc;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: artc compile SRC -o OUT [--lib DIR] [--root DIR] [--scramble] [--depfile FILE] [--sign-key KEY]\n"
               "       artc keygen --secret KEY --public PUB\n"
               "       artc sign FILE --key KEY\n"
               "       artc verify FILE --public PUB\n"
               "       artc dump FILE\n");
  return 2;
}

bool readAll(const fs::path& p, Bytes& out) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return false;
  std::uint8_t buf[65536];
  std::size_t n;
  out.clear();
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return true;
}

// Writes through a temporary file so an interrupted build never leaves half a bundle.
bool writeAll(const fs::path& p, std::span<const std::uint8_t> data) {
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  const fs::path tmp = p.string() + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  if (std::fclose(f) != 0 || !ok) return false;
  fs::rename(tmp, p, ec);
  return !ec;
}

std::string escapeDep(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == ' ' || c == '#' || c == '$') o += '\\';
    o += c;
  }
  return o;
}

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool flag(const std::string& k) const { return options.count(k) != 0; }
  std::string get(const std::string& k) const {
    auto it = options.find(k);
    return it == options.end() ? "" : it->second;
  }
};

Args parseArgs(int argc, char** argv) {
  Args a;
  for (int i = 2; i < argc; ++i) {
    std::string s = argv[i];
    if (s == "--scramble" || s == "--existing") a.options[s] = "1";
    else if (s.rfind("-", 0) == 0 && i + 1 < argc) a.options[s] = argv[++i];
    else a.positional.push_back(s);
  }
  return a;
}

bool signFile(const fs::path& file, std::span<const std::uint8_t> bytes, const fs::path& keyFile) {
  auto key = readSecretKey(keyFile);
  if (!key) {
    std::fprintf(stderr, "artc: no signing key in %s\n", keyFile.c_str());
    return false;
  }
  const auto sig = sign(bytes, *key);
  return writeAll(file.string() + kSignatureSuffix, sig);
}

int compile(const Args& a) {
  if (a.positional.size() != 1 || a.get("-o").empty()) return usage();
  const fs::path src = a.positional[0], out = a.get("-o");
  CompileOptions opt;
  opt.libDir = a.get("--lib");
  opt.rootDir = a.get("--root");
  auto r = compileSourceFile(src, opt);
  if (!r.ok) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    return 1;
  }
  Bytes bytes = encodeBundle(r.data);
  // Check what we wrote reads back under the application's limits: a bundle the app would refuse
  // must fail the build.
  if (auto back = decodeBundle(bytes); !back.ok) {
    std::fprintf(stderr, "%s: the bundle does not read back: %s\n", src.c_str(), back.error.c_str());
    return 1;
  }
  if (a.flag("--scramble")) bytes = scramble(bytes);
  if (!writeAll(out, bytes)) {
    std::fprintf(stderr, "artc: cannot write %s\n", out.c_str());
    return 1;
  }
  if (!a.get("--sign-key").empty() && !signFile(out, bytes, a.get("--sign-key"))) return 1;
  if (auto dep = a.get("--depfile"); !dep.empty()) {
    std::string text = escapeDep(out.string()) + ":";
    for (auto& d : r.dependencies) text += " " + escapeDep(d.string());
    text += "\n";
    if (!writeAll(dep, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) return 1;
  }
  return 0;
}

int keygen(const Args& a) {
  const fs::path secret = a.get("--secret"), pub = a.get("--public");
  if (secret.empty() || pub.empty()) return usage();
  auto key = readSecretKey(secret);
  if (!key) {
    // A key the user named must exist; only the build folder's development key is made here.
    if (fs::exists(secret) || a.flag("--existing")) {
      std::fprintf(stderr, "artc: %s is not a signing key\n", secret.c_str());
      return 1;
    }
    const auto pair = makeKeyPair();
    if (!writeKeyFile(secret, pair.secretKey)) return 1;
    std::error_code ec;
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write, ec);
    key = pair.secretKey;
  }
  // Always written: the build compares its time with the tool's to know it is up to date.
  return writeKeyFile(pub, publicKeyOf(*key)) ? 0 : 1;
}

int signCmd(const Args& a) {
  if (a.positional.size() != 1 || a.get("--key").empty()) return usage();
  Bytes bytes;
  if (!readAll(a.positional[0], bytes)) return 1;
  return signFile(a.positional[0], bytes, a.get("--key")) ? 0 : 1;
}

int verifyCmd(const Args& a) {
  if (a.positional.size() != 1 || a.get("--public").empty()) return usage();
  Bytes bytes, sig;
  auto pk = readPublicKey(a.get("--public"));
  if (!pk || !readAll(a.positional[0], bytes)) return 1;
  readAll(a.positional[0] + kSignatureSuffix, sig);
  const bool ok = verify(bytes, sig, *pk);
  std::printf("%s\n", ok ? "good signature" : "BAD signature");
  return ok ? 0 : 1;
}

int dump(const Args& a) {
  if (a.positional.size() != 1) return usage();
  Bytes bytes;
  if (!readAll(a.positional[0], bytes)) return 1;
  auto plain = unscrambleIfNeeded(bytes);
  if (!plain.ok) {
    std::fprintf(stderr, "unscrambling failed: %s\n", plain.error.c_str());
    return 1;
  }
  auto d = decodeBundle(plain.data);
  if (!d.ok) {
    std::fprintf(stderr, "not a readable bundle: %s\n", d.error.c_str());
    return 1;
  }
  std::fputs(dumpBundle(d.data).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string cmd = argv[1];
  const Args a = parseArgs(argc, argv);
  if (cmd == "compile") return compile(a);
  if (cmd == "keygen") return keygen(a);
  if (cmd == "sign") return signCmd(a);
  if (cmd == "verify") return verifyCmd(a);
  if (cmd == "dump") return dump(a);
  return usage();
}
