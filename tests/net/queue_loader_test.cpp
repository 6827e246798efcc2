/*
 * Runs QueueLoader against the loopback server and a scratch package folder, and judges it from
 * its events, its getters and the server's own records. A test adds items, calls start() and pumps
 * the loop until Recorder has seen the queue end in complete or error. Items are then looked up by
 * their id or, where none was given, by their address. Addresses under /appapk/ are read from the
 * folder passed to setPackageDir, the http ones from the server. The server's hits and maxInFlight
 * show order and overlap independently of what the loader reports.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "net_support.hpp"
#include "rt/net/queue_loader.hpp"

namespace {

using nettest::pumpFor;
using nettest::pumpUntil;
using rt::net::ItemEvent;
using rt::net::ItemOptions;
using rt::net::ItemState;
using rt::net::LoaderProgress;
using rt::net::QueueLoader;

// Records every event of a loader, in order, as "type:key".
struct Recorder {
  std::vector<std::string> log;
  std::vector<LoaderProgress> progress;
  int completes = 0, errors = 0;
  explicit Recorder(QueueLoader& l) {
    for (const char* t : {QueueLoader::kItemComplete, QueueLoader::kItemError}) {
      // t is captured by value, since the loop moves it on to the next event type before any event
      // fires.
      l.addEventListener(t, rt::Listener::keyed(this, t, [this, t](rt::Event& e) {
        auto* d = e.dataAs<ItemEvent>();
        // An item added without an id is logged under its full address, query included.
        log.push_back(std::string(t) + ":" + (d->id.empty() ? d->address : d->id));
      }));
    }
    l.addEventListener(QueueLoader::kProgress, rt::Listener::keyed(this, "p", [this](rt::Event& e) {
      // The numbers are copied out, so each entry keeps the state of its own event and the entries
      // can be compared with each other later.
      progress.push_back(*e.dataAs<LoaderProgress>());
    }));
    l.addEventListener(QueueLoader::kComplete, rt::Listener::keyed(this, "c", [this](rt::Event&) {
      ++completes;
      log.push_back("complete");
    }));
    l.addEventListener(QueueLoader::kError, rt::Listener::keyed(this, "e", [this](rt::Event&) {
      ++errors;
      log.push_back("error");
    }));
  }
  // Stays true once the first batch has ended, with either result. A test that runs a second batch
  // has to wait on completes instead.
  bool atRest() const { return completes + errors > 0; }
};

struct Loader : ::testing::Test {
  rt::Loop loop{rt::Loop::ClockKind::Real};
  nettest::TestServer server;
  nettest::ScratchDir package;
  // Lets the server stop at once instead of waiting out kept-alive connections.
  ~Loader() override { rt::net::HttpClient::shared().closeIdleConnections(); }

  // Creates the missing parent folders and writes in binary mode, so the file size equals the
  // content length that the byte counts rely on.
  void writePackageFile(const std::string& rel, const std::string& content) {
    auto p = package.path / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
};

// The delays fall from 80 ms for item 0 through 65, 50 and 35 to 20 ms for item 4. Run side by
// side, the last item would finish first and the log would come out reversed.
TEST_F(Loader, OneConnectionLoadsStrictlyInOrderOfAdding) {
  QueueLoader loader("order", 1);
  Recorder rec(loader);
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) {
    // Later items are faster: only a strict queue keeps them in order.
    ASSERT_TRUE(loader.add(server.url("/slow/" + std::to_string(i) + "?ms=" + std::to_string(80 - i * 15)),
                           ItemOptions{"i" + std::to_string(i), "text", false, {}}));
    expected.push_back("itemComplete:i" + std::to_string(i));
  }
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  expected.push_back("complete");
  EXPECT_EQ(rec.log, expected);
  // The server counts the slow requests it is handling at once, so a peak of 1 proves that no two
  // overlapped, which the event order alone would not show.
  EXPECT_EQ(server.maxInFlight(), 1);
  auto hits = server.hits();
  ASSERT_EQ(hits.size(), 5u);
  // The server notes the path without its query, so the ms parameter is absent here.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hits[i], "/slow/" + std::to_string(i));
}

TEST_F(Loader, ParallelConnectionsOverlap) {
  QueueLoader loader("parallel");  // the default number of connections
  Recorder rec(loader);
  // No id is given, so the whole address with its ms parameter becomes the key, as the getText
  // call below needs.
  for (int i = 0; i < 3; ++i) loader.add(server.url("/slow/p" + std::to_string(i) + "?ms=250"));
  const auto t0 = std::chrono::steady_clock::now();
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(rec.completes, 1);
  EXPECT_EQ(server.maxInFlight(), 3);
  // One after another, three waits of 250 ms take at least 750 ms, so staying under 600 requires
  // overlap.
  EXPECT_LT(ms, 600);
  EXPECT_EQ(*loader.getText(server.url("/slow/p2?ms=250")), "slow-p2");
}

TEST_F(Loader, ProgressCountsBytesAndItemsOverTheWholeQueue) {
  writePackageFile("boot/a.txt", "aaaa");
  QueueLoader loader("progress", 1);
  loader.setPackageDir(package.path);
  Recorder rec(loader);
  loader.add("/appapk/boot/a.txt", {"a", "", false, {}});        // 4 bytes
  loader.add(server.url("/file/bb"), {"b", "text", false, {}});  // "file-bb": 7 bytes
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  ASSERT_FALSE(rec.progress.empty());
  const auto& last = rec.progress.back();
  // 4 bytes from the package file and 7 from the server: both sources count into the same totals.
  EXPECT_EQ(last.bytesLoaded, 11);
  EXPECT_EQ(last.bytesTotal, 11);
  EXPECT_EQ(last.itemsLoaded, 2);
  EXPECT_EQ(last.itemsTotal, 2);
  // A progress bar fed from these events must not run backwards in items or go past its total in
  // bytes, even while the total is still growing as sizes become known.
  for (size_t i = 1; i < rec.progress.size(); ++i) {
    EXPECT_GE(rec.progress[i].itemsLoaded, rec.progress[i - 1].itemsLoaded);
    EXPECT_LE(rec.progress[i].bytesLoaded, rec.progress[i].bytesTotal);
  }
  // A second batch counts over the whole queue, the first batch's items included.
  loader.add(server.url("/file/c"), {"c", "text", false, {}});
  loader.start();
  // atRest() has been true since the first batch, so only the second complete tells that this one
  // is over.
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.completes == 2; }));
  EXPECT_EQ(rec.progress.back().itemsLoaded, 3);
  EXPECT_EQ(rec.progress.back().itemsTotal, 3);
}

// Ids and addresses share one set of keys, and an add that would reuse a key is refused. Two equal
// requests are both kept as long as their ids differ, because sending a POST twice is not the same
// as sending it once.
TEST_F(Loader, AnAddressAlreadyQueuedIsRefusedButRequestsAreNeverMerged) {
  QueueLoader loader("dedupe");
  const std::string a = server.url("/file/a");
  EXPECT_TRUE(loader.add(a));
  EXPECT_TRUE(loader.isQueued(a));
  EXPECT_FALSE(loader.add(a));
  EXPECT_FALSE(loader.add(a, {"other-id", "", false, {}}));
  EXPECT_FALSE(loader.add(server.url("/file/b"), {a, "", false, {}}));  // an id in use (the address)
  EXPECT_FALSE(loader.add(""));
  EXPECT_FALSE(loader.add(server.url("/file/c"), {"", "no-such-type", false, {}}));
  rt::net::LoadRequest rq{server.url("/echo"), "POST", "<root name=\"x\"/>", "", {}};
  EXPECT_TRUE(loader.add(rq, {"r1", "xml", false, {}}));
  EXPECT_TRUE(loader.add(rq, {"r2", "xml", false, {}}));
  EXPECT_FALSE(loader.add(rq, {"r1", "xml", false, {}}));
  EXPECT_FALSE(loader.isQueued(server.url("/echo")));  // requests are not addresses
  // The three are the plain address, r1 and r2; a refused add leaves nothing behind.
  EXPECT_EQ(loader.size(), 3u);

  Recorder rec(loader);
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  EXPECT_EQ(rec.completes, 1);
  EXPECT_TRUE(loader.getXml("r1"));
  EXPECT_TRUE(loader.getXml("r2"));
  const auto hits = server.hits();
  // The server saw the address once, so the refused adds caused no extra fetch either.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), "/file/a"), 1);
}

TEST_F(Loader, TypedGettersWithRemoval) {
  writePackageFile("data/doc.xml", "<?xml version=\"1.0\"?><root><Success>1</Success></root>");
  QueueLoader loader("getters");
  loader.setPackageDir(package.path);
  Recorder rec(loader);
  writePackageFile("data/nothing.xml", " <!-- no element --> ");
  loader.add("/appapk/data/doc.xml", {"doc", "", false, {}});  // "xml" by its extension
  loader.add("/appapk/data/nothing.xml", {"nothing", "", false, {}});
  loader.add(server.url("/file/t"), {"txt", "text", false, {}});
  // The explicit length of 3 is what keeps the NUL: built from the literal alone, the string would
  // end after the first byte.
  loader.add(rt::net::LoadRequest{server.url("/echo"), "POST", std::string("\x01\x00\x02", 3), "application/octet-stream", {}},
             {"bin", "binary", false, {}});
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  ASSERT_EQ(rec.completes, 1) << ::testing::PrintToString(rec.log);

  auto doc = loader.getXml("doc");
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->child("root").child_value("Success"), "1");
  // A body with nothing in it loads as an empty document; its reader judges it.
  auto nothing = loader.getXml("nothing", true);
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(nothing->document_element());
  EXPECT_FALSE(loader.getXml("txt"));  // another kind
  EXPECT_EQ(loader.getText("txt").value_or(""), "file-t");
  EXPECT_EQ(*loader.getBytes("bin"), (rt::net::Bytes{1, 0, 2}));
  // The type asked for must match the stored content. A mismatch gives an empty result, not a
  // conversion.
  EXPECT_TRUE(loader.getContent<std::string>("txt"));
  EXPECT_FALSE(loader.getContent<int>("txt"));

  // Passing true takes the item out of the queue as it is read. The returned handle keeps the
  // document alive, so it can still be read after the loader has forgotten it.
  auto kept = loader.getXml("doc", true);  // removed, and the caller keeps it
  EXPECT_TRUE(kept);
  EXPECT_FALSE(loader.has("doc"));
  EXPECT_FALSE(loader.getXml("doc"));
  EXPECT_STREQ(kept->child("root").child_value("Success"), "1");
  EXPECT_TRUE(loader.getText("txt", true));
  // nothing, doc and txt were each read with removal, which leaves bin alone.
  EXPECT_EQ(loader.keys(), (std::vector<std::string>{"bin"}));
  loader.removeAll();
  EXPECT_EQ(loader.size(), 0u);
}

// With one connection, old2 is still waiting behind old when the queue is emptied, so both an item
// in flight and one not yet started have to vanish without an event.
TEST_F(Loader, EmptyingTheQueueAbandonsWhatIsInFlightAndDropsTheLateReply) {
  QueueLoader loader("abandon", 1);
  Recorder rec(loader);
  loader.add(server.url("/slow/old?ms=300"), {"old", "text", false, {}});
  loader.add(server.url("/file/old2"), {"old2", "text", false, {}});
  loader.start();
  // The server notes a hit before it sleeps, so this returns early in the 300 ms wait, with the
  // reply still to come.
  ASSERT_TRUE(pumpUntil(loop, [&] { return !server.hits().empty(); }));  // the slow one is on the wire
  loader.removeAll();
  loader.add(server.url("/file/new"), {"new", "text", false, {}});
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  // served rises only after the sleep. Waiting for it, and then a little longer, gives the
  // abandoned reply its chance to reach the loader; without that the log check would prove little.
  pumpUntil(loop, [&] { return server.served() >= 1; });  // the server did answer the abandoned one
  pumpFor(loop, 100);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"itemComplete:new", "complete"}));
  EXPECT_FALSE(loader.has("old"));
  EXPECT_EQ(loader.size(), 1u);
}

TEST_F(Loader, AnEmptyBatchCompletesOnALaterStepNeverInsideStart) {
  QueueLoader loader("empty");
  Recorder rec(loader);
  loader.start();
  EXPECT_EQ(rec.completes, 0);
  // One tick is enough to deliver the complete of an empty batch.
  loop.tick();
  EXPECT_EQ(rec.completes, 1);
  EXPECT_FALSE(loader.isRunning());
  // Package items, too, arrive from the loop and not from start().
  writePackageFile("x.txt", "x");
  loader.setPackageDir(package.path);
  loader.add("/appapk/x.txt");
  loader.start();
  // The single entry is the complete of the empty batch; the package item has not been reported
  // yet, although its file is local.
  EXPECT_EQ(rec.log.size(), 1u);
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.completes == 2; }));
}

TEST_F(Loader, FailedItemsAreReportedPerItemAndPerQueue) {
  struct Case {
    std::string address;
    std::string type;
    rt::net::FetchError error;
  };
  // The kinds separate where a load broke: no connection, a reply with a bad status, a body that
  // does not parse, a package file that is absent, and an address refused outright, as for a path
  // that climbs out of the package or a file: address.
  const std::vector<Case> cases = {
      {server.url("/missing"), "text", rt::net::FetchError::Status},
      {"http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x", "text", rt::net::FetchError::Network},
      {server.url("/notxml"), "xml", rt::net::FetchError::Content},
      {"/appapk/none.xml", "xml", rt::net::FetchError::NotFound},
      {"/appapk/../etc/passwd", "text", rt::net::FetchError::BadAddress},
      {"file:///etc/passwd", "text", rt::net::FetchError::BadAddress},
  };
  // One connection makes the failures arrive in the order of adding, so failures[i] can be
  // compared with cases[i].
  QueueLoader loader("fail", 1);
  loader.setPackageDir(package.path);
  Recorder rec(loader);
  std::vector<ItemEvent> failures;
  loader.addEventListener(QueueLoader::kItemError, rt::Listener::keyed(this, "f", [&](rt::Event& e) {
    failures.push_back(*e.dataAs<ItemEvent>());
  }));
  loader.add(server.url("/file/ok"), {"ok", "text", false, {}});
  // Even the refused addresses are accepted by add(); they fail later, through an event like the
  // others. With no id, the address is the key used for the lookups below.
  for (const auto& c : cases) ASSERT_TRUE(loader.add(c.address, {"", c.type, false, {}})) << c.address;
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  ASSERT_EQ(failures.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(failures[i].address, cases[i].address);
    EXPECT_EQ(failures[i].error, cases[i].error) << cases[i].address << ": " << failures[i].message;
    // A failed item stays in the queue with its state, so it can be asked about after the batch.
    EXPECT_EQ(loader.state(cases[i].address), ItemState::Failed);
    EXPECT_FALSE(loader.getText(cases[i].address));
  }
  EXPECT_EQ(failures[0].status, 404);
  // Six failed items still give one queue error, and it takes the place of complete. The item that
  // did load remains readable.
  EXPECT_EQ(rec.errors, 1);
  EXPECT_EQ(rec.completes, 0);
  EXPECT_EQ(loader.getText("ok").value_or(""), "file-ok");
}

// The queue is judged by what it still holds at its end. Removing the failed item from inside its
// own error event leaves only the good one, so the batch ends in complete.
TEST_F(Loader, AFailedItemRemovedByItsListenerLetsTheQueueComplete) {
  QueueLoader loader("drop-failed");
  Recorder rec(loader);
  loader.addEventListener(QueueLoader::kItemError, rt::Listener::keyed(this, "rm", [&](rt::Event& e) {
    loader.remove(e.dataAs<ItemEvent>()->address);
  }));
  loader.add(server.url("/missing"));
  loader.add(server.url("/file/a"));
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  EXPECT_EQ(rec.completes, 1);
  EXPECT_EQ(rec.errors, 0);
}

TEST_F(Loader, ARepliesAboveTheCapFailsCleanly) {
  QueueLoader loader("cap");
  loader.limits().maxReplyBytes = 1 << 20;
  Recorder rec(loader);
  loader.add(server.url("/huge"), {"huge", "binary", false, {}});
  loader.add(server.url("/stream"), {"stream", "binary", false, {}});
  loader.start();
  // Both replies are far larger than the 1 MiB cap. The longer deadline leaves time for data to
  // flow before the loader gives up.
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }, 10000));
  EXPECT_EQ(loader.failure("huge")->error, rt::net::FetchError::TooLarge);
  EXPECT_EQ(loader.failure("stream")->error, rt::net::FetchError::TooLarge);
}

// An item class that finishes on a later tick, as an art loader would, and checks its bytes.
struct UpperItem : rt::net::LoadItem {
  std::shared_ptr<std::string> text;
  void decode(rt::net::Bytes bytes, const rt::net::ItemInfo& info, Done done) override {
    auto s = std::make_shared<std::string>(bytes.begin(), bytes.end());
    // The pointer form of any_cast gives null for an empty context or another type instead of
    // throwing, so only an item added with a std::string context is refused.
    const bool bad = std::any_cast<std::string>(&info.context) != nullptr;
    // The work runs after decode() has returned, so bytes are held in a shared string that the
    // closure owns. Done is called once on either path: empty text means success, other text
    // becomes the failure message.
    rt::Loop::current().defer([this, s, done, bad] {
      if (bad) return done("refused by the item class");
      // toupper is undefined for negative values, which a plain char above 127 can have, hence the
      // cast to unsigned char.
      for (auto& c : *s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Set before done(), so that content() already has the result when the loader is told the
      // item is ready.
      text = s;
      done("");
    });
  }
  std::any content() const override { return text; }
};

TEST_F(Loader, RegisteredItemTypesMakeTheContent) {
  // The type is registered through a static call and not on this loader, so the entry outlives the
  // test; the last line replaces it with a null factory.
  rt::net::ItemTypes::registerType("Upper", [](const rt::net::ItemInfo&) { return std::make_unique<UpperItem>(); });
  QueueLoader loader("custom", 1);
  Recorder rec(loader);
  loader.add(server.url("/file/abc"), {"u", "Upper", false, {}});
  loader.add(server.url("/file/def"), {"bad", "Upper", false, std::any(std::string("x"))});
  loader.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.atRest(); }));
  EXPECT_EQ(*loader.getContent<std::string>("u"), "FILE-ABC");
  EXPECT_EQ(loader.failure("bad")->error, rt::net::FetchError::Content);
  EXPECT_EQ(loader.failure("bad")->message, "refused by the item class");
  rt::net::ItemTypes::registerType("Upper", nullptr);
}

TEST_F(Loader, PauseAllStopsEveryLoaderAndStartResumes) {
  QueueLoader a("a", 1), b("b", 1);
  Recorder ra(a), rb(b);
  a.add(server.url("/slow/a?ms=200"));
  b.add(server.url("/slow/b?ms=200"));
  a.start();
  b.start();
  // Both requests must have reached the server before the pause, so that it interrupts transfers
  // and not just waiting items.
  ASSERT_TRUE(pumpUntil(loop, [&] { return server.hits().size() == 2; }));
  QueueLoader::pauseAll();
  EXPECT_FALSE(a.isRunning());
  EXPECT_FALSE(b.isRunning());
  // Both replies fall due after 200 ms. Pumping for 400 shows that neither is reported while
  // paused.
  pumpFor(loop, 400);
  EXPECT_TRUE(ra.log.empty());
  EXPECT_TRUE(rb.log.empty());
  // The interrupted item goes back to waiting, which is why a later start() can fetch it again.
  EXPECT_EQ(a.state(server.url("/slow/a?ms=200")), ItemState::Pending);
  a.start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return ra.atRest(); }));
  EXPECT_EQ(ra.completes, 1);
  // Starting one loader leaves the other paused; pauseAll() is undone one loader at a time.
  EXPECT_TRUE(rb.log.empty());
}

TEST_F(Loader, AListenerMayDestroyTheLoader) {
  auto loader = std::make_unique<QueueLoader>("doomed", 1);
  bool destroyed = false;
  loader->addEventListener(QueueLoader::kItemComplete, rt::Listener::keyed(this, "kill", [&](rt::Event&) {
    // This destroys the loader while it is still dispatching the event. The second item is still
    // queued at that moment, so the loader has work left that it must not go on to.
    loader.reset();
    destroyed = true;
  }));
  loader->add(server.url("/file/a"));
  loader->add(server.url("/file/b"));
  loader->start();
  ASSERT_TRUE(pumpUntil(loop, [&] { return destroyed; }));
  pumpFor(loop, 100);  // nothing may call into the dead loader
}

}  // namespace
