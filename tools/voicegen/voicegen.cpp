// voicegen voices TABLE OUT_DIR STAMP
//   TABLE lines: "relative/path/name.mp3<TAB>中文文本" (blank lines and "#" lines skipped).
//   Speaks each text with espeak-ng (Mandarin, Latin read as pinyin) and encodes it with lame. Only entries whose text
//   changed (or whose file is missing) are made again; a manifest in OUT_DIR remembers the texts.
//   Without espeak-ng or lame every entry becomes a short silent mp3 of the same name.
// voicegen music OUT.mp3
//   A gentle melody of a few seconds that loops seamlessly, synthesised here and encoded by lame
//   (silence when lame is missing).
// voicegen songs TABLE OUT_DIR STAMP
//   TABLE lines: "relative/path/name.mp3<TAB>beats per minute<TAB>voice<TAB>notes", notes being
//   "NAME:BEATS" tokens (C4, F#5, Bb3; R is a rest; "C4+E4+G4:2" a chord). Voices: bell (soft sine
//   with an overtone), square (a bright chip tone), pluck (a fast decaying string), noise (a
//   filtered burst, for shots and taps). Jingles and songs are kept as notes and made here.
// Programs run from argument lists (posix_spawnp); no text ever passes through a shell.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rt/audio/audio_info.hpp"
#include "rt/media/wav_bytes.hpp"

extern char** environ;
namespace fs = std::filesystem;

namespace {

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

bool run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writeFile(const fs::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

bool writeSilence(const fs::path& path, int ms) {
  const auto mp3 = rt::silentMp3(ms);
  return writeFile(path, mp3.data(), mp3.size());
}

// Names inside OUT_DIR only: relative, no "..", ending in .mp3.
bool safeName(const std::string& name) {
  const fs::path p(name);
  if (name.empty() || p.is_absolute() || p.extension() != ".mp3") return false;
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return name.find('\\') == std::string::npos;
}

// The plain "cmn" voice reads the pinyin of its own dictionary with English rules; this one
// reads it as Mandarin.
constexpr const char* kVoice = "cmn-latn-pinyin";

uint64_t fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool speak(const std::string& text, const fs::path& out, const fs::path& work) {
  const fs::path txt = work / "voicegen-text.txt", wav = work / "voicegen-voice.wav", mp3 = work / "voicegen-voice.mp3";
  if (!writeFile(txt, text.data(), text.size())) return false;
  if (!run({"espeak-ng", "-v", kVoice, "-f", txt.string(), "-w", wav.string()})) return false;
  if (!run({"lame", "--quiet", "-b", "64", wav.string(), mp3.string()})) return false;
  std::error_code ec;
  fs::rename(mp3, out, ec);
  if (ec) {
    fs::copy_file(mp3, out, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
}

int voices(const fs::path& table, const fs::path& outDir, const fs::path& stamp) {
  std::ifstream in(table);
  if (!in) {
    std::cerr << "voicegen: cannot read " << table << "\n";
    return 1;
  }
  fs::create_directories(outDir);
  const bool canSpeak = onPath("espeak-ng") && onPath("lame");
  if (!canSpeak) std::cerr << "voicegen: espeak-ng or lame not found; writing silent placeholders\n";
  const std::string mode = canSpeak ? std::string("voice ") + kVoice : "silent";

  // path -> hash of mode and text of the last generation
  const fs::path manifestPath = outDir / ".voicegen-manifest";
  std::map<std::string, std::string> manifest;
  {
    std::ifstream m(manifestPath);
    std::string line;
    while (std::getline(m, line)) {
      auto tab = line.find('\t');
      if (tab != std::string::npos) manifest[line.substr(0, tab)] = line.substr(tab + 1);
    }
  }
  const fs::path work = fs::temp_directory_path() / ("voicegen-" + std::to_string(getpid()));
  fs::create_directories(work);
  int made = 0, failed = 0, lineNo = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    const std::string name = tab == std::string::npos ? "" : line.substr(0, tab);
    const std::string text = tab == std::string::npos ? "" : line.substr(tab + 1);
    if (!safeName(name) || text.empty()) {
      std::cerr << table.string() << ":" << lineNo << ": expected \"name.mp3<TAB>text\"\n";
      ++failed;
      continue;
    }
    const std::string key = std::to_string(fnv1a(mode + "\n" + text));
    const fs::path out = outDir / name;
    if (manifest[name] == key && fs::exists(out)) continue;
    fs::create_directories(out.parent_path());
    bool ok = canSpeak && speak(text, out, work);
    if (!ok) {
      if (canSpeak) std::cerr << "voicegen: speaking " << name << " failed; a silent placeholder stands in\n";
      ok = writeSilence(out, 400);
    }
    if (ok) {
      manifest[name] = canSpeak && fs::exists(out) ? key : std::to_string(fnv1a("silent\n" + text));
      ++made;
    } else {
      ++failed;
    }
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  std::ofstream m(manifestPath, std::ios::trunc);
  for (const auto& [k, v] : manifest) m << k << '\t' << v << '\n';
  if (made > 0) std::cout << "voicegen: " << made << " voice file(s) written to " << outDir.string() << "\n";
  if (failed > 0) return 1;
  std::ofstream(stamp, std::ios::trunc) << "ok\n";
  return 0;
}

int music(const fs::path& out) {
  // A pentatonic tune of sixteen notes (plus a quiet fifth below), soft attack and decay on each,
  // so the loop point falls between two notes and joins without a click.
  constexpr int kRate = 22050;
  constexpr double kNote = 0.375;  // seconds
  const int melody[16] = {0, 4, 7, 9, 7, 4, 2, 4, 0, 2, 4, 7, 4, 2, 0, -3};  // semitones from C5
  std::vector<int16_t> samples(static_cast<size_t>(16 * kNote * kRate));
  const double kPi = std::acos(-1.0);
  for (int n = 0; n < 16; ++n) {
    const double f = 523.25 * std::pow(2.0, melody[n] / 12.0);
    const auto begin = static_cast<size_t>(n * kNote * kRate);
    const auto len = static_cast<size_t>(kNote * kRate);
    for (size_t i = 0; i < len && begin + i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = std::min(1.0, t / 0.02) * std::exp(-t * 5.0) * std::min(1.0, (kNote - t) / 0.03);
      const double v = std::sin(2 * kPi * f * t) * 0.6 + std::sin(2 * kPi * f * 2 * t) * 0.1 + std::sin(2 * kPi * f / 1.5 * t) * 0.15;
      samples[begin + i] = static_cast<int16_t>(std::lround(v * env * 0.35 * 32767));
    }
  }
  fs::create_directories(out.parent_path());
  if (!onPath("lame")) {
    std::cerr << "voicegen: lame not found; the background music is a silent placeholder\n";
    return writeSilence(out, 6000) ? 0 : 1;
  }
  const fs::path wav = fs::temp_directory_path() / ("voicegen-music-" + std::to_string(getpid()) + ".wav");
  const auto bytes = rt::monoWav16(samples, kRate);
  if (!writeFile(wav, bytes.data(), bytes.size())) return 1;
  const fs::path tmp = out.string() + ".part";
  const bool ok = run({"lame", "--quiet", "-b", "96", wav.string(), tmp.string()});
  std::error_code ec;
  fs::remove(wav, ec);
  if (!ok) {
    std::cerr << "voicegen: lame failed; the background music is a silent placeholder\n";
    return writeSilence(out, 6000) ? 0 : 1;
  }
  fs::rename(tmp, out, ec);
  return ec ? 1 : 0;
}


// ---- songs from notes ---------------------------------------------------------------------------

// Semitones from A4 of a note name such as "C4", "F#5" or "Bb3"; false for anything else.
bool noteOffset(const std::string& n, double& semis) {
  static const int base[] = {-9, -7, -5, -4, -2, 0, 2};  // C D E F G A B from A
  if (n.size() < 2 || n[0] < 'A' || n[0] > 'G') return false;
  int s = base[(n[0] - 'A' + 5) % 7];
  size_t k = 1;
  if (n[k] == '#') ++s, ++k;
  else if (n[k] == 'b') --s, ++k;
  if (k + 1 != n.size() || n[k] < '0' || n[k] > '8') return false;
  semis = s + 12.0 * (n[k] - '4');
  return true;
}

double voiceSample(const std::string& voice, double f, double t, double len, uint32_t& rng, double& lp) {
  const double kPi = std::acos(-1.0);
  const double attack = std::min(1.0, t / 0.008), release = std::min(1.0, (len - t) / 0.02);
  if (voice == "noise") {
    rng = rng * 1664525u + 1013904223u;
    const double white = (static_cast<double>(rng >> 8) / 8388608.0) - 1.0;
    lp += (white - lp) * std::min(1.0, f / 4000.0);
    return lp * std::exp(-t * 18.0) * attack * release;
  }
  if (voice == "square") {
    const double v = std::sin(2 * kPi * f * t) > 0 ? 0.5 : -0.5;
    return v * std::exp(-t * 3.0) * attack * release * 0.6;
  }
  if (voice == "pluck") {
    const double v = std::sin(2 * kPi * f * t) + 0.4 * std::sin(4 * kPi * f * t) + 0.2 * std::sin(6 * kPi * f * t);
    return v * std::exp(-t * 9.0) * attack * release * 0.6;
  }
  const double v = std::sin(2 * kPi * f * t) * 0.8 + std::sin(4 * kPi * f * t) * 0.15;
  return v * std::exp(-t * 4.0) * attack * release;
}

// The samples of one song line, or false with a message for a malformed one.
bool renderSong(double bpm, const std::string& voice, const std::string& notes, std::vector<int16_t>& out,
                std::string& error) {
  constexpr int kRate = 22050;
  if (!(bpm >= 20 && bpm <= 400)) return error = "tempo out of 20..400", false;
  if (voice != "bell" && voice != "square" && voice != "pluck" && voice != "noise")
    return error = "unknown voice " + voice, false;
  std::stringstream tokens(notes);
  std::string token;
  std::vector<double> mix;
  size_t at = 0;
  uint32_t rng = 12345u;
  while (tokens >> token) {
    const auto colon = token.find(':');
    if (colon == std::string::npos) return error = "note without beats: " + token, false;
    const double beats = std::atof(token.c_str() + colon + 1);
    if (!(beats > 0 && beats <= 16)) return error = "beats out of range: " + token, false;
    const double len = beats * 60.0 / bpm;
    const auto count = static_cast<size_t>(len * kRate);
    if (mix.size() < at + count) mix.resize(at + count, 0.0);
    const std::string names = token.substr(0, colon);
    if (names != "R") {
      std::stringstream chord(names);
      std::string name;
      while (std::getline(chord, name, '+')) {
        double semis = 0;
        if (!noteOffset(name, semis)) return error = "unknown note " + name, false;
        const double f = 440.0 * std::pow(2.0, semis / 12.0);
        double lp = 0;
        for (size_t i = 0; i < count; ++i)
          mix[at + i] += voiceSample(voice, f, static_cast<double>(i) / kRate, len, rng, lp) * 0.3;
      }
    }
    at += count;
    if (at > static_cast<size_t>(kRate) * 120) return error = "longer than two minutes", false;
  }
  if (mix.empty()) return error = "no notes", false;
  out.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767));
  return true;
}

int songs(const fs::path& table, const fs::path& outDir, const fs::path& stamp) {
  std::ifstream in(table);
  if (!in) {
    std::cerr << "voicegen: cannot read " << table << "\n";
    return 1;
  }
  const bool canEncode = onPath("lame");
  if (!canEncode) std::cerr << "voicegen: lame not found; the songs are silent placeholders\n";
  const fs::path work = fs::temp_directory_path() / ("voicegen-songs-" + std::to_string(getpid()));
  fs::create_directories(work);
  int failed = 0, lineNo = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::stringstream row(line);
    for (std::string c; std::getline(row, c, '\t');) cols.push_back(c);
    std::vector<int16_t> samples;
    std::string error = "expected \"name.mp3<TAB>bpm<TAB>voice<TAB>notes\"";
    if (cols.size() != 4 || !safeName(cols[0]) ||
        !renderSong(std::atof(cols[1].c_str()), cols[2], cols[3], samples, error)) {
      std::cerr << table.string() << ":" << lineNo << ": " << error << "\n";
      ++failed;
      continue;
    }
    const fs::path out = outDir / cols[0];
    fs::create_directories(out.parent_path());
    const fs::path wav = work / "song.wav", mp3 = work / "song.mp3";
    const auto bytes = rt::monoWav16(samples, 22050);
    bool ok = canEncode && writeFile(wav, bytes.data(), bytes.size()) &&
              run({"lame", "--quiet", "-b", "96", wav.string(), mp3.string()});
    std::error_code ec;
    if (ok) {
      fs::copy_file(mp3, out, fs::copy_options::overwrite_existing, ec);
      ok = !ec;
    }
    if (!ok && !writeSilence(out, static_cast<int>(samples.size() * 1000 / 22050))) ++failed;
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  if (failed > 0) return 1;
  std::ofstream(stamp, std::ios::trunc) << "ok\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "voices" && argc == 5) return voices(argv[2], argv[3], argv[4]);
  if (mode == "music" && argc == 3) return music(argv[2]);
  if (mode == "songs" && argc == 5) return songs(argv[2], argv[3], argv[4]);
  std::cerr << "usage: voicegen voices TABLE OUT_DIR STAMP | voicegen songs TABLE OUT_DIR STAMP | voicegen music OUT.mp3\n";
  return 2;
}
