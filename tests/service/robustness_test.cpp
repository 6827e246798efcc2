/*
 * Sends malformed, oversized, misdirected and mismatched requests to the embedded service and
 * checks that each gets a definite answer while the service and its stored data stay usable. The
 * fixture starts a fresh service for each test, and its post() also parses the reply as XML, so an
 * answer that is no document fails there. Tests that need an account first call guestAndLogin(),
 * whose uid and tag feed the later requests. The last test stands apart: it runs the built
 * executable as a child process and talks to it over the port it prints.
 */
#include <csignal>
#include <cstdio>
#include <fstream>

#include "rt/media/image_codec.hpp"
#include "service_fixture.hpp"

namespace svctest {
namespace {

using RobustnessTest = ServiceTest;

// Kept as an array because of the NUL in the middle: a string built from a plain pointer would
// stop there. Passing sizeof minus one as the length drops only the literal's own terminator.
constexpr char kWithNul[] = "<root name=\"Login\"><PassPort>a\0b</PassPort></root>";

TEST_F(RobustnessTest, BadBodiesGetSuccessZeroAndTheServiceGoesOn) {
  const Login l = guestAndLogin();
  // The bodies go wrong in different ways: empty, unparsable, cut off, no command name, wrong
  // element, two roots, unknown command, bytes that are not valid UTF-8, an embedded NUL, an
  // entity declaration, and a megabyte of opening brackets before a good element.
  const std::vector<std::string> bodies = {
      "",
      "not xml at all",
      "<root name=\"Login\"><PassPort>",
      "<root><PassPort>x</PassPort></root>",
      "<other name=\"Login\"/>",
      "<root name=\"Login\"/><root name=\"Login\"/>",
      "<root name=\"NoSuchCommand\"></root>",
      "<root name=\"Login\"><PassPort>\xff\xfe</PassPort></root>",
      "<root name=\"Login\"><PassPort>\xc0\xaf</PassPort></root>",
      std::string(kWithNul, sizeof kWithNul - 1),
      "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><root name=\"Login\"><PassPort>&a;&a;</PassPort></root>",
      std::string(1u << 20, '<') + "<root name=\"regTemp\"/>",
  };
  for (const char* path : {"/main.ashx", "/durudo.ashx", "/school.ashx"}) {
    for (const std::string& body : bodies) {
      // Only the first 60 bytes go into the trace, which keeps a failure on the megabyte body
      // readable.
      SCOPED_TRACE(std::string(path) + " " + body.substr(0, 60));
      const Reply r = post(path, body, "text/xml");
      EXPECT_EQ(r.status, 200);
      EXPECT_EQ(r.get("Success"), "0");
      EXPECT_FALSE(r.get("Msg").empty());
    }
  }
  // Past the transport caps (form bodies have a small one of their own): refused before they
  // are read whole, still with a reply document.
  for (const std::string& big : {std::string(6u << 20, 'x'), std::string(20000, 'x')}) {
    // Both go out with post()'s default form type. The 20,000-byte body is far smaller than the
    // megabyte one answered with 200 above as text/xml, so it is the form cap that it meets.
    const Reply huge = post("/main.ashx", big);
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.get("Success"), "0");
    EXPECT_FALSE(huge.get("Msg").empty());
  }

  EXPECT_TRUE(login(l.account, l.password).ok());
  // Still one account: no body created another, although the last one ended in a regTemp request.
  EXPECT_EQ(service_->core().store().accountCount(), 1);
}

TEST_F(RobustnessTest, SiteFilesStayInsideTheSiteFolder) {
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // requested.
  std::ofstream(dir_ / "site" / "Address.xml") << "<root><sheng name=\"北京\"/></root>";
  std::ofstream(dir_ / "outside.txt") << "secret";
  // By name the link lies inside the site folder, so a check on the path text alone would accept
  // it.
  std::filesystem::create_symlink(dir_ / "outside.txt", dir_ / "site" / "link.txt");

  auto res = client_->Get("/site/Address.xml?tag=123");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("北京"), std::string::npos);
  for (const char* path : {"/site/../outside.txt", "/site/%2e%2e/outside.txt", "/site/link.txt",
                           "/site/appmsg", "/site//etc/passwd", "/site/nothing.xml", "/outside.txt"}) {
    auto r = client_->Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
    EXPECT_EQ(r->body.find("secret"), std::string::npos) << path;
  }
}

// The client's multipart form: a CR LF before the first delimiter, the file part first, no
// CR LF after the closing delimiter.
std::string avatarForm(const std::string& uid, const std::string& jpeg) {
  // A delimiter is two hyphens plus the boundary. The twelve hyphens written below are those two
  // and the ten that begin the boundary in the test's content type, so both strings must change
  // together.
  const std::string sep = "gL6GI3Ef1gL6ei4ae0Ef1cH2Ef1ae0";
  return "\r\n------------" + sep + "\r\nContent-Disposition: form-data; name=\"txtfile\"; filename=\"face" + uid +
         ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + jpeg + "\r\n------------" + sep +
         "\r\nContent-Disposition: form-data; name=\"uid\"\r\n\r\n" + uid + "\r\n------------" + sep + "--";
}

// A real JPEG of that size, and the upload as the client sends it (its session tag in a header).
std::string jpegOf(int w, int h) {
  const auto bytes = rt::encodeJpeg(rt::PixelBuffer(w, h, 0xFF3366CCu), 80);
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(RobustnessTest, AvatarUploadNamesThePictureAndTheNextLoginHasIt) {
  const Login l = guestAndLogin();
  const char* type = "multipart/form-data; boundary=----------gL6GI3Ef1gL6ei4ae0Ef1cH2Ef1ae0";
  const std::string jpeg = jpegOf(200, 200);
  // Gives the reply's Success text, or an empty string when no reply came, because pugixml's null
  // nodes read as empty. That equals neither "0" nor "1", so a lost connection fails either kind
  // of check.
  auto upload = [&](const std::string& uid, const std::string& tag, const std::string& picture) {
    auto res = client_->Post("/upface.ashx", httplib::Headers{{"X-Session-Tag", tag}}, avatarForm(uid, picture), type);
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    return std::string(doc.child("root").child("Success").text().get());
  };
  // The other account gets a picture before the refusals; otherwise the later comparison would not
  // show that an existing one survives.
  const Login other = guestAndLogin();
  ASSERT_EQ(upload(other.uid, other.tag, jpegOf(200, 200)), "1");
  const auto otherFace = service_->core().store().face(std::stoll(other.uid));

  // Refused, one fault each: another account's id under this session, no session, a forged tag,
  // bytes that are no JPEG, a JPEG of another size, a JPEG cut short.
  const struct {
    const char* what;
    std::string uid, tag, picture;
  } refused[] = {
      {"another account", other.uid, l.tag, jpeg},
      {"no tag", l.uid, "", jpeg},
      {"forged tag", l.uid, "0123456789abcdef", jpeg},
      {"not a JPEG", l.uid, l.tag, "GIF89a" + std::string(500, 'x')},
      {"JPEG magic only", l.uid, l.tag, std::string("\xff\xd8\xff\xe0", 4) + std::string(3000, '\x01')},
      {"wrong size", l.uid, l.tag, jpegOf(300, 200)},
      {"cut short", l.uid, l.tag, jpeg.substr(0, jpeg.size() / 2)},
  };
  // These run while the first account has no picture yet, so its empty face afterwards shows that
  // none of them stored anything.
  for (const auto& c : refused) EXPECT_EQ(upload(c.uid, c.tag, c.picture), "0") << c.what;
  EXPECT_EQ(service_->core().store().face(std::stoll(other.uid)), otherFace) << "another account's picture changed";
  EXPECT_FALSE(service_->core().store().face(std::stoll(l.uid)));

  auto res = client_->Post("/upface.ashx", httplib::Headers{{"X-Session-Tag", l.tag}}, avatarForm(l.uid, jpeg), type);
  ASSERT_TRUE(res);
  pugi::xml_document doc;
  doc.load_string(res->body.c_str());
  const std::string face = doc.child("root").child("Face").text().get();
  // rfind from position 0 can match only at the start, which makes this a prefix test. The
  // download below relies on it when it cuts the base URL off to get a path.
  ASSERT_EQ(face.rfind(service_->baseUrl() + "/faces/", 0), 0u) << res->body;
  EXPECT_EQ(face.find("face" + l.uid), std::string::npos) << "the client's file name must not be the stored name";
  auto pic = client_->Get(face.substr(service_->baseUrl().size()).c_str());
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->body, jpeg);
  const Reply again = login(l.account, l.password);
  EXPECT_EQ(std::string(again.root().child("UserInfo").child("Face").text().get()), face);
  EXPECT_EQ(std::string(again.root().child("UserInfo").child("FaceFlag").text().get()), "1");

  EXPECT_EQ(post("/upface.ashx", "garbage", type).get("Success"), "0");
  EXPECT_EQ(post("/upface.ashx", avatarForm(l.uid, jpeg), "text/plain").get("Success"), "0");
}

TEST_F(RobustnessTest, ASecondServiceOnABusyPortFailsToStart) {
  svc::ServiceOptions o;
  o.port = service_->port();
  o.dbPath = (dir_ / "other.db").string();
  o.siteDir = (dir_ / "site").string();
  o.hashCost = svc::HashCost::Minimal;
  svc::LearningService second(o);
  EXPECT_THROW(second.start(), std::runtime_error);
  // The failed start must leave the first service answering.
  EXPECT_TRUE(account("<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>").ok());
}

TEST(LearningServiceCommandLine, PrintsItsPortFirstAndServes) {
  const auto dir = std::filesystem::temp_directory_path() / ("svc-cli-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "site");
  // The server's own output goes to a file, so the pipe carries only the process id from echo. The
  // shell ends after that, and pclose does not wait for the server.
  const std::string cmd = std::string(TEST_BINARY_DIR) + "/server/learning-service --port 0 --db " +
                          (dir / "db").string() + " --site " + (dir / "site").string() + " > " +
                          (dir / "out").string() + " 2>/dev/null & echo $!";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[64] = {};
  ASSERT_NE(fgets(line, sizeof line, p), nullptr);
  pclose(p);
  const int pid = std::atoi(line);
  ASSERT_GT(pid, 0);
  int port = 0;
  // Up to 500 rounds with 10 ms sleeps, about five seconds. The file is reopened each round, and
  // one that is missing or empty sets port back to 0 and so means another try.
  for (int k = 0; k < 500 && port == 0; ++k) {
    std::ifstream in(dir / "out");
    std::string listening, on;
    if (!(in >> listening >> on >> port) || listening != "listening" || on != "on") port = 0;
    if (port == 0) ::usleep(10000);
  }
  std::string body;
  if (port > 0) {
    httplib::Client c("127.0.0.1", port);
    if (auto res = c.Post("/main.ashx", "<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>", "text/xml"))
      body = res->body;
  }
  ::kill(pid, SIGTERM);
  std::filesystem::remove_all(dir);
  // Asserted only after the child is signalled and the folder removed, since a failed ASSERT
  // returns at once and would skip both.
  ASSERT_GT(port, 0);
  EXPECT_NE(body.find("<Success>1</Success>"), std::string::npos) << body;
}

}  // namespace
}  // namespace svctest
