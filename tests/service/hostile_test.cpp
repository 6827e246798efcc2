// The service under hostile input and bad luck: compressed, chunked and oversized bodies, slow
// clients, forged requests from web pages, expired sessions, password guessing and account
// floods, invalid decoded text, and the modes of its files.
#include <sys/socket.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <poll.h>

#include <thread>
#include <vector>

#include "rt/media/image_codec.hpp"
#include "service_fixture.hpp"

namespace svctest {
namespace {

using Steady = std::chrono::steady_clock;

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void sendAll(int fd, const std::string& bytes) {
  for (size_t off = 0; off < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return;
    off += static_cast<size_t>(n);
  }
}

// What arrives within `timeout` or until the peer closes; `closed` tells which.
std::string receive(int fd, std::chrono::milliseconds timeout, bool* closed = nullptr, size_t enough = SIZE_MAX) {
  std::string got;
  const auto until = Steady::now() + timeout;
  if (closed) *closed = false;
  while (got.size() < enough) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Steady::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) {
      if (closed) *closed = true;
      break;
    }
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

std::string head(const std::string& path, const std::string& extra, size_t length) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "Content-Length: " + std::to_string(length) +
         "\r\n\r\n";
}

// The client's avatar form (see the robustness tests).
const char* kFormType = "multipart/form-data; boundary=----------gL6GI3Ef1gL6ei4ae0Ef1cH2Ef1ae0";
std::string avatarForm(const std::string& uid, const std::string& jpeg) {
  const std::string sep = "gL6GI3Ef1gL6ei4ae0Ef1cH2Ef1ae0";
  return "\r\n------------" + sep + "\r\nContent-Disposition: form-data; name=\"txtfile\"; filename=\"face.jpg\"" +
         "\r\nContent-Type: image/jpeg\r\n\r\n" + jpeg + "\r\n------------" + sep +
         "\r\nContent-Disposition: form-data; name=\"uid\"\r\n\r\n" + uid + "\r\n------------" + sep + "--";
}
// A real 200 x 200 JPEG, padded after its end to `size` bytes when it is shorter.
std::string jpegOf(size_t size) {
  const auto bytes = rt::encodeJpeg(rt::PixelBuffer(200, 200, 0xFF3366CCu), 80);
  std::string jpeg(bytes.begin(), bytes.end());
  if (jpeg.size() < size) jpeg.append(size - jpeg.size(), '\x01');
  return jpeg;
}

using HostileTest = ServiceTest;

TEST_F(HostileTest, CompressedChunkedAndOversizedBodiesAreRefused) {
  const Login l = guestAndLogin();
  // The refusal comes from the head alone: the announced body is never sent, nor waited for.
  for (const char* encoding : {"gzip", "br", "deflate", "identity"}) {
    SCOPED_TRACE(encoding);
    const int fd = connectTo(service_->port());
    const auto t0 = Steady::now();
    sendAll(fd, head("/upface.ashx", std::string("Content-Type: ") + kFormType + "\r\nContent-Encoding: " + encoding +
                                         "\r\n", 1000000));
    bool closed = false;
    const std::string reply = receive(fd, std::chrono::seconds(3), &closed);
    ::close(fd);
    EXPECT_EQ(reply.rfind("HTTP/1.1 415", 0), 0u) << reply;
    EXPECT_NE(reply.find("<Success>0</Success>"), std::string::npos);
    EXPECT_TRUE(closed) << "the unread body must not be taken for a next request";
    EXPECT_LT(Steady::now() - t0, std::chrono::seconds(2));
  }
  // A chunked body has no length to check before it is read: a picture past the cap stays out.
  {
    const std::string form = avatarForm(l.uid, jpegOf(svc::kMaxFaceBytes + 4096));
    const int fd = connectTo(service_->port());
    sendAll(fd, "POST /upface.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + std::string(kFormType) +
                    "\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string reply = receive(fd, std::chrono::seconds(3));
    ::close(fd);
    EXPECT_EQ(reply.rfind("HTTP/1.1 411", 0), 0u) << reply;
  }
  // Under the transport cap, a part past its own cap: the picture and the uid field.
  EXPECT_EQ(post("/upface.ashx", avatarForm(l.uid, jpegOf(svc::kMaxFaceBytes + 1024)), kFormType).get("Success"), "0");
  EXPECT_EQ(post("/upface.ashx", avatarForm(std::string(200, '0') + l.uid, jpegOf(3000)), kFormType).get("Success"), "0");
  EXPECT_FALSE(service_->core().store().face(std::stoll(l.uid)));
  auto atCap = client_->Post("/upface.ashx", {{"X-Session-Tag", l.tag}}, avatarForm(l.uid, jpegOf(svc::kMaxFaceBytes)),
                             kFormType);
  ASSERT_TRUE(atCap);
  EXPECT_NE(atCap->body.find("<Success>1</Success>"), std::string::npos) << atCap->body;
}

TEST_F(HostileTest, SlowClientsCannotHoldTheService) {
  tune_ = [](svc::ServiceOptions& o) {
    o.requestDeadline = std::chrono::milliseconds(1500);
    o.workers = 8;
  };
  start();
  // More trickling connections than workers (and than the library's own pool on this machine):
  // each sends one header line at a time, never finishing its request.
  const size_t slow = std::max<size_t>(14, std::thread::hardware_concurrency() + 4);
  std::vector<int> fds;
  for (size_t k = 0; k < slow; ++k) {
    fds.push_back(connectTo(service_->port()));
    sendAll(fds.back(), "POST /main.ashx HTTP/1.1\r\n");
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    for (int line = 0; !done; ++line) {
      for (int fd : fds) sendAll(fd, "X-Line-" + std::to_string(line) + ": x\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto t0 = Steady::now();
  EXPECT_TRUE(account("<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>").ok());
  EXPECT_LT(Steady::now() - t0, std::chrono::milliseconds(1200)) << "a new client waited on the slow ones";
  // Every slow request ends at its deadline at the latest, workers short or not.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  size_t stillOpen = 0;
  for (int fd : fds) {
    bool closed = false;
    receive(fd, std::chrono::milliseconds(200), &closed);
    if (!closed) ++stillOpen;
  }
  done = true;
  trickle.join();
  for (int fd : fds) ::close(fd);
  EXPECT_EQ(stillOpen, 0u);
}

TEST_F(HostileTest, AKeptAliveConnectionServesManyRequests) {
  const int fd = connectTo(service_->port());
  const std::string body = "<root name=\"GetAd\"></root>";
  int answered = 0;
  for (int k = 0; k < 20; ++k) {
    sendAll(fd, head("/main.ashx", "Content-Type: text/xml\r\n", body.size()) + body);
    const std::string reply = receive(fd, std::chrono::seconds(2), nullptr, 1);
    if (reply.rfind("HTTP/1.1 200", 0) != 0) break;
    receive(fd, std::chrono::milliseconds(20));  // the rest of the reply, if it came in parts
    ++answered;
  }
  ::close(fd);
  EXPECT_EQ(answered, 20);
}

TEST_F(HostileTest, RequestsFromOtherPagesAndForeignContentTypesAreRefused) {
  tune_ = [](svc::ServiceOptions& o) { o.publicAddress = "http://durudo.test:8080"; };
  start();
  const Login l = guestAndLogin();
  const std::string state = kDecl + "<root name=\"getLearningState\"><Uid>" + l.uid + "</Uid></root>";
  struct Case {
    const char* path;
    httplib::Headers headers;
    const char* type;
    int status;
  };
  const std::vector<Case> cases = {
      {"/durudo.ashx", {{"Origin", "http://evil.example"}}, "application/x-www-form-urlencoded", 403},
      {"/durudo.ashx", {{"Origin", "null"}}, "text/xml", 403},
      {"/durudo.ashx", {{"Referer", "http://evil.example/page.html"}}, "text/xml", 403},
      {"/durudo.ashx", {{"Referer", "http://127.0.0.1.evil.example/"}}, "text/xml", 403},
      {"/durudo.ashx", {}, "text/plain", 415},
      {"/durudo.ashx", {}, "text/plain; charset=utf-8", 415},
      {"/main.ashx", {}, kFormType, 415},
      {"/school.ashx", {}, "multipart/form-data; boundary=x", 415},
      {"/upface.ashx", {}, "application/x-www-form-urlencoded", 415},
      {"/durudo.ashx", {{"Origin", "http://durudo.test:8080"}}, "text/xml", 200},
      {"/durudo.ashx", {{"Referer", "http://durudo.test:8080/site/a.html"}}, "application/xml", 200},
      {"/durudo.ashx", {}, "application/x-www-form-urlencoded", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.type + (c.headers.empty() ? "" : " " + c.headers.begin()->second));
    auto res = client_->Post(c.path, c.headers, c.path == std::string("/upface.ashx") ? avatarForm(l.uid, jpegOf(100)) : state,
                             c.type);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(res->body.c_str())) << res->body;
    EXPECT_EQ(std::string(doc.child("root").child("Success").text().get()), c.status == 200 ? "1" : "0");
    EXPECT_FALSE(c.status != 200 && std::string(doc.child("root").child("Msg").text().get()).empty());
  }
  // Reply addresses: from the configured address, whatever the request's Host says.
  auto ad = client_->Post("/main.ashx", {{"Host", "evil.example"}}, "<root name=\"GetAd\"></root>", "text/xml");
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->body.find("evil.example"), std::string::npos) << ad->body;
  EXPECT_NE(ad->body.find("File=\"http://durudo.test:8080/site/"), std::string::npos) << ad->body;
  auto up = client_->Post("/upface.ashx", {{"Host", "evil.example"}, {"X-Session-Tag", l.tag}},
                          avatarForm(l.uid, jpegOf(100)), kFormType);
  ASSERT_TRUE(up);
  EXPECT_NE(up->body.find("<Face>http://durudo.test:8080/faces/" + l.uid + ".jpg</Face>"), std::string::npos) << up->body;
}

TEST_F(HostileTest, SessionsExpireWhenIdleAndUseRenewsThem) {
  const Login l = guestAndLogin();
  const auto heartbeat = [&] { return account("<root name=\"HeartBeat\">" + uidTag(l) + "</root>").ok(); };
  const auto stateRead = [&] { return maths("getLearningState", "<Uid>" + l.uid + "</Uid>").ok(); };
  const long long idle = 2 * 3600;
  seconds_ += idle - 60;
  EXPECT_TRUE(heartbeat());  // the heartbeat renews the session
  seconds_ += idle - 60;
  EXPECT_TRUE(stateRead());  // and so does a command naming the child by Uid alone
  seconds_ += idle - 60;
  EXPECT_TRUE(heartbeat());
  seconds_ += idle + 1;
  EXPECT_FALSE(heartbeat());
  EXPECT_FALSE(stateRead());
  EXPECT_EQ(post("/upface.ashx", avatarForm(l.uid, jpegOf(100)), kFormType).get("Success"), "0");
  EXPECT_FALSE(service_->core().store().face(std::stoll(l.uid)));
  // A new login starts a new session.
  ASSERT_TRUE(login(l.account, l.password).ok());
  EXPECT_TRUE(stateRead());
}

TEST_F(HostileTest, LoginGuessesAreSlowedPerAccountAndPerAddress) {
  const Login l = namedAndLogin("guessed-account");
  const auto tooMany = [](const Reply& r) { return !r.ok() && r.get("Msg").find("尝试次数过多") != std::string::npos; };
  for (int k = 0; k < svc::kFreeLoginTriesPerAccount; ++k) EXPECT_EQ(login(l.account, "wrong" + std::to_string(k)).get("Msg").find("Code:10001") > 0, true);
  // The free tries are used up: even the right password waits, 1 s, then 2 s, ...
  EXPECT_TRUE(tooMany(login(l.account, l.password)));
  seconds_ += 1;
  EXPECT_FALSE(login(l.account, "wrong-again").ok());
  seconds_ += 1;
  EXPECT_TRUE(tooMany(login(l.account, l.password)));
  seconds_ += 1;
  EXPECT_TRUE(login(l.account, l.password).ok());  // which clears the account's count
  EXPECT_FALSE(tooMany(login(l.account, "wrong")));

  // Per address: guesses spread over many names (the tries above forgotten after an hour).
  seconds_ += 3600;
  for (int k = 0; k < svc::kFreeLoginTriesPerAddress; ++k) EXPECT_FALSE(tooMany(login("nobody" + std::to_string(k), "x"))) << k;
  EXPECT_TRUE(tooMany(login("nobody-else", "x")));
  EXPECT_TRUE(tooMany(login(l.account, l.password)));
  seconds_ += 3600;
  EXPECT_TRUE(login(l.account, l.password).ok());
}

TEST_F(HostileTest, GuestAccountsAreCappedPerAddressAndHour) {
  const std::string regTemp = "<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>";
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(account(regTemp).ok()) << k;
  const Reply refused = account(regTemp);
  EXPECT_EQ(refused.get("Success"), "0");
  EXPECT_FALSE(refused.get("Msg").empty());
  EXPECT_EQ(service_->core().store().accountCount(), 10);
  seconds_ += 3600;
  EXPECT_TRUE(account(regTemp).ok());
}

TEST(HashGate, HashesRunAFewAtATime) {
  std::vector<std::thread> threads;
  for (int k = 0; k < 2 * svc::kConcurrentHashes; ++k)
    threads.emplace_back([] { svc::hashPassword("some password", svc::HashCost::Interactive); });
  for (auto& t : threads) t.join();
  EXPECT_GE(svc::hashesAtOncePeak(), 1);
  EXPECT_LE(svc::hashesAtOncePeak(), svc::kConcurrentHashes);
}

TEST_F(HostileTest, DecodedTextMustBeValid) {
  const Login l = namedAndLogin("text-account");
  const auto rename = [&](const std::string& nick) {
    return account("<root name=\"ChangeInfo\">" + uidTag(l) + "<BbName>" + nick + "</BbName><Sex>1</Sex><banji>1</banji></root>");
  };
  for (const char* nick : {"&#xD800;", "&#55296;", "a&#xDFFF;b", "&#x110000;", "&#1114112;", "&#0;", "&#x0;x",
                           "&#;", "&#x;", "&#12a;", "&#99999999999999999999;"}) {
    SCOPED_TRACE(nick);
    const Reply r = rename(nick);
    EXPECT_EQ(r.get("Success"), "0");
    EXPECT_FALSE(r.get("Msg").empty());
  }
  EXPECT_EQ(service_->core().store().accountById(std::stoll(l.uid))->profile.bbname, "宝宝");
  // A NUL must not cut a password short, and references that are fine stay fine.
  const std::string password = l.password;
  EXPECT_FALSE(account("<root name=\"Login\"><PassPort>text-account</PassPort><PassWord>" + password +
                       "&#0;tail</PassWord></root>").ok());
  EXPECT_TRUE(rename("&#x5B9D;&#23453;&lt;").ok());
  EXPECT_EQ(service_->core().store().accountById(std::stoll(l.uid))->profile.bbname, "宝宝<");
  // In CDATA a reference is plain text.
  EXPECT_TRUE(rename("<![CDATA[&#0;]]>").ok());
  EXPECT_EQ(service_->core().store().accountById(std::stoll(l.uid))->profile.bbname, "&#0;");
}

TEST_F(HostileTest, TheDatabaseIsTheUsersAlone) {
  guestAndLogin();
  for (const char* file : {"service.db", "service.db-wal"}) {
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / file).c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  // A database made with looser modes is tightened when opened.
  service_.reset();
  ::chmod((dir_ / "service.db").c_str(), 0644);
  start();
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "service.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace svctest
