// Start-up as a user sees it: the application started as a process, in a window on the display
// named by DISPLAY (a virtual one such as Xvfb works), until the first frame showing the login
// screen is presented; then, in the same run, its resident memory. Each iteration is one start.
//
// Run from the build folder: DISPLAY=:N bench/bench_startup (DURUDO_APP names another binary).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string appPath() {
  const char* app = std::getenv("DURUDO_APP");
  return app && *app ? app : "src/app/durudo";
}

double residentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

struct Start {
  bool ok = false;
  double firstFrameSeconds = 0, residentMiB = 0;
  std::string line;
};

// One start: the time from fork to the application's first-frame line, and its memory then.
Start startOnce(const std::filesystem::path& home) {
  Start s;
  int out[2];
  if (pipe(out) != 0) return s;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    setenv("HOME", home.c_str(), 1);
    const std::string app = appPath();
    execl(app.c_str(), app.c_str(), "--report-first-frame", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return s;
  }
  std::string text;
  const auto deadline = t0 + std::chrono::seconds(20);
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  const auto t1 = std::chrono::steady_clock::now();
  if (text.find('\n') != std::string::npos) {
    s.ok = true;
    s.firstFrameSeconds = std::chrono::duration<double>(t1 - t0).count();
    s.residentMiB = residentMiB(pid);
    s.line = text.substr(0, text.find('\n'));
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  return s;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY: start a virtual display (Xvfb) first");
  const auto home = std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  std::vector<double> times, memory;
  std::string line;
  for (auto _ : state) {
    auto s = startOnce(home);
    if (!s.ok) return state.SkipWithError("the application showed no login screen (DURUDO_APP, package?)");
    state.SetIterationTime(s.firstFrameSeconds);
    times.push_back(s.firstFrameSeconds);
    memory.push_back(s.residentMiB);
    line = s.line;
  }
  std::filesystem::remove_all(home);
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["first_frame_ms"] = median(times) * 1000;
  state.counters["rss_MiB"] = median(memory);
  state.SetLabel(line);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
