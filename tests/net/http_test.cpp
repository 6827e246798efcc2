/*
 * Drives HttpClient over real loopback sockets and checks what its callbacks deliver: bodies,
 * statuses, error kinds and progress. Simple cases go through run(), which starts one request and
 * pumps the loop until the completion has stored a result or a deadline passes. Cancelling,
 * chaining and progress need their own callbacks, so those tests call start() directly and pump
 * themselves.
 */
#include <gtest/gtest.h>

#include <optional>

#include "net_support.hpp"
#include "rt/net/http.hpp"

namespace {

using nettest::pumpUntil;
using rt::net::FetchError;
using rt::net::FetchResult;
using rt::net::HttpClient;
using rt::net::HttpRequest;

// Members are destroyed in reverse order, so the client goes before the server it talks to and the
// loop goes last.
struct Http : ::testing::Test {
  rt::Loop loop{rt::Loop::ClockKind::Real};
  nettest::TestServer server;
  HttpClient client;

  // An empty optional means only that no completion came in time. A failed request still yields a
  // result, with ok false, so callers test the optional first and then its fields.
  std::optional<FetchResult> run(HttpRequest rq, int timeoutMs = 5000) {
    std::optional<FetchResult> out;
    rt::net::HttpCallbacks cb;
    cb.onDone = [&](FetchResult r) { out = std::move(r); };
    client.start(std::move(rq), std::move(cb));
    pumpUntil(loop, [&] { return out.has_value(); }, timeoutMs);
    return out;
  }
};

TEST_F(Http, PostsTextWithTheDefaultTypeAndBinaryBodiesByteForByte) {
  HttpRequest text;
  text.url = server.url("/echo");
  text.method = "POST";
  text.body = "<root name=\"x\"><Uid>7</Uid></root>";
  auto r = run(text);
  ASSERT_TRUE(r && r->ok) << (r ? r->message : "timeout");
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(rt::net::toText(r->body), text.body);
  EXPECT_EQ(server.lastContentType(), "application/x-www-form-urlencoded");

  HttpRequest binary;
  binary.url = server.url("/echo");
  binary.method = "POST";
  binary.contentType = "application/octet-stream";
  // 3000 bytes make 11 full rounds of 0 to 255 plus 184 more. The very first byte is a NUL, so a
  // body handled as a C string would arrive empty.
  for (int i = 0; i < 3000; ++i) binary.body.push_back(static_cast<char>(i % 256));  // NULs included
  auto b = run(binary);
  ASSERT_TRUE(b && b->ok) << (b ? b->message : "timeout");
  EXPECT_EQ(rt::net::toText(b->body), binary.body);
  EXPECT_EQ(server.lastContentType(), binary.contentType);
}

TEST_F(Http, FailuresAreReportedAsFailures) {
  struct Case {
    std::string url;
    FetchError error;
    int status;
  };
  // Only the first row gets an HTTP reply, so only it carries a status; the others expect 0.
  const Case cases[] = {
      {server.url("/missing"), FetchError::Status, 404},
      {"http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x", FetchError::Network, 0},
      {"http://example.com/plain", FetchError::BadAddress, 0},  // plain http off loopback
      {"ftp://127.0.0.1/x", FetchError::BadAddress, 0},
      {"http://user:pw@127.0.0.1/x", FetchError::BadAddress, 0},
  };
  for (const auto& c : cases) {
    HttpRequest rq;
    rq.url = c.url;
    auto r = run(rq);
    ASSERT_TRUE(r) << c.url;
    EXPECT_FALSE(r->ok) << c.url;
    EXPECT_EQ(r->error, c.error) << c.url << ": " << r->message;
    EXPECT_EQ(r->status, c.status) << c.url;
  }
}

TEST_F(Http, RepliesAboveTheCapAreRejectedCleanly) {
  // 1 << 20 is 1 MiB. /huge announces 512 MiB up front, while /stream names no length and has to
  // be caught by counting: 16 blocks of 64 KiB just fill the cap and the next one passes it.
  client.limits().maxReplyBytes = 1 << 20;
  for (const char* path : {"/huge", "/stream"}) {
    HttpRequest rq;
    rq.url = server.url(path);
    auto r = run(rq, 10000);
    ASSERT_TRUE(r) << path;
    EXPECT_FALSE(r->ok) << path;
    EXPECT_EQ(r->error, FetchError::TooLarge) << path << ": " << r->message;
    EXPECT_TRUE(r->body.empty());
  }
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(Http, TimeoutsCancelAndChainedRequestsFromACompletion) {
  HttpRequest slow;
  slow.url = server.url("/slow/t?ms=600");
  // The server sleeps 600 ms and run() waits up to 5000 ms, so a result here comes from the
  // client's own 150 ms limit.
  slow.totalTimeoutMs = 150;
  auto r = run(slow);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, FetchError::Timeout);

  // A cancelled transfer never calls back.
  bool called = false;
  HttpRequest c;
  c.url = server.url("/slow/c?ms=100");
  rt::net::HttpCallbacks cb;
  cb.onDone = [&](FetchResult) { called = true; };
  auto id = client.start(c, cb);
  client.cancel(id);
  // 250 ms outlasts the server's 100 ms delay, which gives a late reply time to show up.
  nettest::pumpFor(loop, 250);
  EXPECT_FALSE(called);

  // The completion runs with its transfer already off the multi handle, so it may start the next.
  std::vector<std::string> bodies;
  // The completion calls next again through a reference, so next must outlive the pump below. n is
  // captured by value because the parameter is gone when the completion runs.
  std::function<void(int)> next = [&](int n) {
    HttpRequest rq;
    rq.url = server.url("/file/" + std::to_string(n));
    rt::net::HttpCallbacks k;
    k.onDone = [&, n](FetchResult res) {
      EXPECT_EQ(client.activeCount(), 0u);
      bodies.push_back(rt::net::toText(res.body));
      if (n < 3) next(n + 1);
    };
    client.start(rq, k);
  };
  next(1);
  ASSERT_TRUE(pumpUntil(loop, [&] { return bodies.size() == 3; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"file-1", "file-2", "file-3"}));
}

TEST_F(Http, ProgressAndStatusArriveBeforeCompletion) {
  std::vector<std::pair<int64_t, int64_t>> progress;
  int status = 0;
  std::optional<FetchResult> done;
  HttpRequest rq;
  rq.url = server.url("/file/p");
  rt::net::HttpCallbacks cb;
  cb.onProgress = [&](int64_t loaded, int64_t total) { progress.emplace_back(loaded, total); };
  cb.onStatus = [&](int s) { status = s; };
  cb.onDone = [&](FetchResult r) { done = std::move(r); };
  client.start(rq, cb);
  EXPECT_FALSE(done);  // never from inside start
  // A host's wait hook: returns on activity or after maxMs, never holds the loop longer.
  const auto t0 = std::chrono::steady_clock::now();
  while (!done && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(5)) {
    // One wait that slept its full 1000 ms would already break the 900 ms bound checked below.
    client.wait(1000);
    loop.tick();
  }
  ASSERT_TRUE(done);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));
  EXPECT_EQ(status, 200);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), (std::pair<int64_t, int64_t>{6, 6}));
}

}  // namespace
