// Round trips to the local learning service over loopback: a login followed by a learning-state
// read, as the hub and the maths module do them. One iteration = both requests.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>
#include <pugixml.hpp>
#include <unistd.h>

#include "learning_service.hpp"

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

struct Peer {
  std::filesystem::path dir;
  std::unique_ptr<svc::LearningService> service;
  std::unique_ptr<httplib::Client> client;
  std::string account, password, uid;

  // The folder name depends only on the process id, so two Peers must not be alive at once: the
  // second would delete the first one's database.
  explicit Peer(svc::HashCost cost) {
    dir = std::filesystem::temp_directory_path() / ("svc-bench-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so that the service
    // starts on a new database.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "site");
    svc::ServiceOptions o;
    o.dbPath = (dir / "db").string();
    o.siteDir = (dir / "site").string();
    o.hashCost = cost;
    service = std::make_unique<svc::LearningService>(o);
    service->start();
    // The client needs the port, which is asked for once the service has started.
    client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    pugi::xml_document g;
    // Registers a temporary account; the service chooses its name and password, and both are read
    // from the reply for the later logins.
    auto res = client->Post("/main.ashx", "<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>",
                            "application/x-www-form-urlencoded");
    // Without a reply the document stays empty. pugixml then yields empty strings along the whole
    // chain of child calls, so account, password and uid are empty rather than invalid.
    if (res) g.load_string(res->body.c_str());
    account = g.child("root").child("Account").text().get();
    password = g.child("root").child("Password").text().get();
    uid = g.child("root").child("Uid").text().get();
  }
  ~Peer() {
    // Client, service, folder: the kept-alive connection closes before the service stops, and the
    // service lets go of its database before the files are deleted.
    client.reset();
    service.reset();
    std::filesystem::remove_all(dir);
  }
};

// Starting the service, registering and building both request bodies happen before the loop, so
// only the two requests are timed.
void roundTrips(benchmark::State& state, svc::HashCost cost) {
  Peer peer(cost);
  const std::string login = "<root name=\"Login\"><PassPort><![CDATA[" + peer.account +
                            "]]></PassPort><PassWord><![CDATA[" + peer.password +
                            "]]></PassWord><ClientType>dovazevorivar</ClientType></root>";
  const std::string learning = kDecl + "<root name = \"getLearningState\"><Uid>" + peer.uid + "</Uid></root>";
  for (auto _ : state) {
    auto a = peer.client->Post("/main.ashx", login, "application/x-www-form-urlencoded");
    auto b = peer.client->Post("/durudo.ashx", learning, "application/x-www-form-urlencoded");
    // The null tests come first because the body checks dereference both results. The login is
    // judged by its success mark, the state read by the presence of LearnDays.
    if (!a || !b || a->body.find("<Success>1</Success>") == std::string::npos ||
        b->body.find("<LearnDays>") == std::string::npos) {
      state.SkipWithError("the service refused a round trip");
      break;
    }
    benchmark::DoNotOptimize(b->body.data());
  }
  // One item is a login together with its state read, not a single request.
  state.SetItemsProcessed(state.iterations());
}

void BM_LoginAndLearningState_InteractiveHash(benchmark::State& state) {
  roundTrips(state, svc::HashCost::Interactive);
}
// Differs from the interactive variant only in the hash cost, so the gap between the two shows
// what password hashing adds to a round trip.
void BM_LoginAndLearningState_MinimalHash(benchmark::State& state) {
  roundTrips(state, svc::HashCost::Minimal);
}

void BM_LearningStateOnly(benchmark::State& state) {
  Peer peer(svc::HashCost::Minimal);
  // Logs in once before the loop, which leaves password hashing out of the timed reads.
  auto l = peer.client->Post("/main.ashx",
                             "<root name=\"Login\"><PassPort><![CDATA[" + peer.account + "]]></PassPort><PassWord><![CDATA[" +
                                 peer.password + "]]></PassWord><ClientType>dovazevorivar</ClientType></root>",
                             "application/x-www-form-urlencoded");
  const std::string learning = kDecl + "<root name = \"getLearningState\"><Uid>" + peer.uid + "</Uid></root>";
  for (auto _ : state) {
    auto b = peer.client->Post("/durudo.ashx", learning, "application/x-www-form-urlencoded");
    if (!b) {
      state.SkipWithError("no reply");
      break;
    }
    benchmark::DoNotOptimize(b->body.data());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Wall-clock time: the work happens in the service's threads, not in the calling one.
BENCHMARK(BM_LoginAndLearningState_InteractiveHash)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LoginAndLearningState_MinimalHash)->Unit(benchmark::kMicrosecond)->UseRealTime();
// Wall-clock time matters here too: while the service answers, the calling thread mostly waits and
// uses little processor time.
BENCHMARK(BM_LearningStateOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
