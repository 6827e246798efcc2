// learning-service --port N --db PATH --site DIR [--public-address URL] [--advance-now] [--test-hooks] [--log]
// Serves on 127.0.0.1 only; replies name addresses under URL (default http://127.0.0.1:PORT). With --port 0 a free port is chosen; the first line on stdout is
// always "listening on PORT".
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <pthread.h>

#include "learning_service.hpp"
#include "request_rules.hpp"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: learning-service --port N --db PATH --site DIR [--public-address URL] [--advance-now] [--test-hooks] "
               "[--log]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  svc::ServiceOptions options;
  bool havePort = false;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    auto value = [&](std::string& out) {
      if (k + 1 >= argc) return false;
      out = argv[++k];
      return true;
    };
    std::string v;
    if (a == "--port" && value(v)) {
      try {
        options.port = std::stoi(v);
      } catch (const std::exception&) {
        return usage();
      }
      if (options.port < 0 || options.port > 65535) return usage();
      havePort = true;
    } else if (a == "--db" && value(v)) {
      options.dbPath = v;
    } else if (a == "--site" && value(v)) {
      options.siteDir = v;
    } else if (a == "--public-address" && value(v)) {
      if (!svc::originOf(v)) return usage();
      options.publicAddress = v;
    } else if (a == "--advance-now") {
      options.advanceNow = true;
    } else if (a == "--test-hooks") {
      options.testHooks = true;
    } else if (a == "--log") {
      options.log = true;
    } else {
      return usage();
    }
  }
  if (!havePort || options.dbPath.empty() || options.siteDir.empty()) return usage();

  // Signals are taken by this thread alone, with sigwait, so stopping is an ordinary call.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    svc::LearningService service(options);
    service.start();
    std::printf("listening on %d\n", service.port());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stopSignals, &sig);
    service.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "learning-service: %s\n", e.what());
    return 1;
  }
  return 0;
}
