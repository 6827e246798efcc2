// Overhead of the queued loader per item: package files (disk, through the loop) and loopback
// HTTP replies, one connection (the maths screens) and three (the start-up screens' default).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "rt/core/loop.hpp"
#include "rt/net/queue_loader.hpp"

namespace {

namespace fs = std::filesystem;

struct Package {
  fs::path dir;
  explicit Package(int files) {
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a mutable string that outlives
    // the call.
    std::string tmpl = (fs::temp_directory_path() / "durudo-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    fs::create_directories(dir / "items");
    // Each output stream is a temporary, so its file is flushed and closed before the next one is
    // opened.
    for (int i = 0; i < files; ++i) std::ofstream(dir / "items" / (std::to_string(i) + ".txt")) << "item " << i;
  }
  ~Package() {
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

struct Server {
  httplib::Server srv;
  std::thread thread;
  int port = 0;
  Server() {
    srv.Get(R"(/r/(\d+))", [](const httplib::Request& rq, httplib::Response& rs) {
      rs.set_content("<r>" + rq.matches[1].str() + "</r>", "text/xml");
    });
    srv.set_tcp_nodelay(true);  // else Nagle and delayed ACKs dominate the timing
    // Binding on the calling thread makes the port known before the listening thread starts; the
    // benchmark builds its addresses from it.
    port = srv.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    // The client's idle kept-alive connections go first, so that no server worker is still waiting
    // on one when the thread is joined.
    rt::net::HttpClient::shared().closeIdleConnections();
    srv.stop();
    thread.join();
  }
};

// Loads every address once, pumping the loop until the queue is at rest.
void loadAll(rt::Loop& loop, rt::net::QueueLoader& loader, const std::vector<std::string>& addresses,
             const std::string& type) {
  // Both listeners refer to this local and use its address as their key. The loader must therefore
  // raise nothing after loadAll returns, and the callers make a new loader for each pass.
  bool done = false;
  loader.addEventListener(rt::net::QueueLoader::kComplete, rt::Listener::keyed(&done, "done", [&](rt::Event&) { done = true; }));
  // An error ends the wait as well; without this listener a failed queue would keep the loop below
  // ticking for ever.
  loader.addEventListener(rt::net::QueueLoader::kError, rt::Listener::keyed(&done, "err", [&](rt::Event&) { done = true; }));
  for (auto& a : addresses) loader.add(a, {"", type, false, {}});
  loader.start();
  while (!done) loop.tick();
}

void BM_PackageItems(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Package pkg(n);
  rt::Loop loop(rt::Loop::ClockKind::Real);
  std::vector<std::string> addresses;
  for (int i = 0; i < n; ++i) addresses.push_back("/appapk/items/" + std::to_string(i) + ".txt");
  for (auto _ : state) {
    // A new loader per iteration starts with no items kept from the last one. The second argument
    // is the number of connections, so Args({1000, 3}) loads 1000 items over three.
    rt::net::QueueLoader loader("bench", static_cast<int>(state.range(1)));
    loader.setPackageDir(pkg.dir);
    loadAll(loop, loader, addresses, "text");
    // loadAll returns after an error too, so the item count is what tells a full load from a
    // broken one.
    if (static_cast<int>(loader.size()) != n) state.SkipWithError("items missing");
  }
  state.SetItemsProcessed(state.iterations() * n);
  // The rate is items times iterations over elapsed time, then inverted into seconds per item.
  // 1000 items in 20 ms give 50000 per second, shown as 20u.
  state.counters["us_per_item"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PackageItems)->Args({1000, 1})->Args({1000, 3})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoopbackItems(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Server server;
  rt::Loop loop(rt::Loop::ClockKind::Real);
  std::vector<std::string> addresses;
  for (int i = 0; i < n; ++i) addresses.push_back("http://127.0.0.1:" + std::to_string(server.port) + "/r/" + std::to_string(i));
  for (auto _ : state) {
    rt::net::QueueLoader loader("bench", static_cast<int>(state.range(1)));
    loadAll(loop, loader, addresses, "xml");
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["us_per_item"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_LoopbackItems)->Args({1000, 1})->Args({1000, 3})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
