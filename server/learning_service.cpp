#include "learning_service.hpp"

#include <cstdio>
#include <stdexcept>
#include <chrono>

#include <httplib.h>

#include "command_support.hpp"
#include "http_server.hpp"
#include "multipart.hpp"
#include "request_body.hpp"
#include "request_rules.hpp"
#include "site_files.hpp"
#include "xml_reply.hpp"

namespace svc {

namespace {

constexpr const char* kXmlType = "text/xml; charset=utf-8";
constexpr const char* kFormTypeHeader = "X-Form-Content-Type";
constexpr std::size_t kMaxFormField = 64;  // the upload's plain fields (the uid)

std::optional<std::string> header(const httplib::Request& req, const char* name) {
  if (!req.has_header(name)) return std::nullopt;
  return req.get_header_value(name);
}

ConnectionLimits limitsOf(const ServiceOptions& o) {
  ConnectionLimits l;
  l.requestDeadline = o.requestDeadline;
  l.pressedDeadline = std::min(l.pressedDeadline, o.requestDeadline);
  l.workers = o.workers;
  l.reserved = std::min(l.reserved, o.workers / 4);
  return l;
}

void sendXml(httplib::Response& res, const std::string& body) { res.set_content(body, kXmlType); }

}  // namespace

LearningService::LearningService(ServiceOptions options)
    : core_(std::move(options)), server_(std::make_unique<GuardedServer>(limitsOf(core_.options()))) {
  routes();
}

LearningService::~LearningService() { stop(); }

std::string LearningService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LearningService::publicAddress() const {
  std::string a = core_.options().publicAddress;
  while (!a.empty() && a.back() == '/') a.pop_back();
  return a.empty() ? baseUrl() : a;
}

void LearningService::start() {
  if (thread_.joinable()) return;
  const int want = core_.options().port;
  port_ = server_->bind("127.0.0.1", want);
  if (port_ <= 0) throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(want));
  ownOrigins_ = {publicAddress(), baseUrl(), "http://localhost:" + std::to_string(port_)};
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Requests sent right after start() must find the server accepting.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LearningService::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

void LearningService::routes() {
  GuardedServer& s = *server_;
  // Room for an avatar upload; command bodies have their own, smaller cap.
  s.set_payload_max_length(kMaxUploadBody + (64u << 10));
  // Small replies: without this, delayed acknowledgements add tens of milliseconds to each.
  s.set_tcp_nodelay(true);
  // The library's default shares the port (SO_REUSEPORT): a second service on a busy port would
  // start "fine" and take half the requests into another database. Only address reuse here, so
  // binding a port in use fails.
  s.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
  });

  // Every refusal of the HTTP layer (unknown path, body too large, a handler's exception) still
  // answers with a reply document the client's checks can read.
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;  // a refusal that says why itself
    const char* msg = res.status == 404   ? "请求的地址不存在"
                      : res.status == 413 ? "请求数据过大"
                      : res.status == 500 ? "服务器内部错误"
                                          : "请求无法处理";
    sendXml(res, XmlReply::failure(msg).str());
  });
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    sendXml(res, XmlReply::failure("服务器内部错误").str());
  });
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const RequestHead head{req.method, req.path, header(req, "Content-Encoding"), header(req, "Transfer-Encoding"),
                           header(req, "Content-Type"), header(req, "Origin"), header(req, "Referer")};
    if (const auto refusal = refuseHead(head, ownOrigins_)) {
      res.status = refusal->status;
      sendXml(res, XmlReply::failure(refusal->message).str());
      // The body is left unread: the connection ends with this reply, and the reply says so.
      auto& headers = const_cast<httplib::Request&>(req).headers;
      headers.erase("Connection");
      headers.emplace("Connection", "close");
      GuardedServer::closeAfterReply();
      return httplib::Server::HandlerResponse::Handled;
    }
    // The client's multipart body starts with a CR LF before its first delimiter, which the
    // library's own form reader refuses; the upload reads the raw body with a reader of ours.
    if (req.path == kUploadPath && req.is_multipart_form_data()) {
      auto& headers = const_cast<httplib::Request&>(req).headers;
      const std::string type = req.get_header_value("Content-Type");
      headers.erase("Content-Type");
      headers.emplace("Content-Type", "application/octet-stream");
      headers.emplace(kFormTypeHeader, type);
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  if (core_.options().log) {
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      // Path and status only: bodies carry passwords, tags and single-login codes.
      std::fprintf(stderr, "%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });
  }

  // Reply addresses come from the configured address: a request's Host header is the sender's.
  auto base = [this](const httplib::Request&) { return publicAddress(); };
  auto account = [this, base](const httplib::Request& req, httplib::Response& res) {
    sendXml(res, core_.account(req.body, base(req), req.remote_addr).body);
  };
  s.Post("/main.ashx", account);
  s.Post("/safety.ashx", account);
  s.Post("/durudo.ashx", [this](const httplib::Request& req, httplib::Response& res) {
    sendXml(res, core_.maths(req.body).body);
  });
  s.Post("/school.ashx", [this](const httplib::Request& req, httplib::Response& res) {
    sendXml(res, core_.school(req.body).body);
  });
  s.Post(kUploadPath, [this, base](const httplib::Request& req, httplib::Response& res) {
    const auto boundary = multipartBoundary(req.get_header_value(kFormTypeHeader));
    const auto parts = boundary ? parseMultipart(req.body, *boundary, kMaxUploadBody) : std::nullopt;
    if (!parts || !parts->count("uid") || !parts->count("txtfile") || parts->at("uid").content.size() > kMaxFormField) {
      sendXml(res, XmlReply::failure("上传数据格式错误").str());
      return;
    }
    sendXml(res, core_.uploadFace(parts->at("uid").content, req.get_header_value("X-Session-Tag"),
                                  parts->at("txtfile").content, base(req))
                     .body);
  });
  s.Get(R"(/faces/(\d{1,15})\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
    const auto face = core_.store().face(std::stoll(req.matches[1].str()));
    if (!face) {
      res.status = 404;
      return;
    }
    res.set_content(*face, "image/jpeg");
  });
  s.Get(R"(/site/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto file = resolveSiteFile(core_.options().siteDir, req.matches[1].str());
    auto bytes = file ? readSiteFile(*file) : std::nullopt;
    if (!bytes) {
      res.status = 404;
      return;
    }
    res.set_content(std::move(*bytes), contentTypeOf(*file).c_str());
  });
  if (core_.options().testHooks) {
    s.Post("/test/kick", [this](const httplib::Request& req, httplib::Response& res) {
      const auto uid = parseUnsigned(req.get_param_value("uid"), 1ull << 53);
      if (!uid) {
        sendXml(res, XmlReply::failure("uid").str());
        return;
      }
      core_.kick(static_cast<long long>(*uid));
      sendXml(res, XmlReply().str());
    });
    s.Post("/test/messages", [this](const httplib::Request& req, httplib::Response& res) {
      const auto uid = parseUnsigned(req.get_param_value("uid"), 1ull << 53);
      const auto count = parseUnsigned(req.get_param_value("count"), 1ull << 31);
      if (!uid || !count) {
        sendXml(res, XmlReply::failure("uid").str());
        return;
      }
      core_.setMessageCount(static_cast<long long>(*uid), static_cast<long long>(*count));
      sendXml(res, XmlReply().str());
    });
    s.Post("/test/school", [this](const httplib::Request& req, httplib::Response& res) {
      const auto uid = parseUnsigned(req.get_param_value("uid"), 1ull << 53);
      if (!uid) {
        sendXml(res, XmlReply::failure("uid").str());
        return;
      }
      School sc;
      sc.schoolId = req.get_param_value("schoolId");
      sc.classId = req.get_param_value("classId");
      sc.schoolName = req.get_param_value("school");
      sc.className = req.get_param_value("class");
      sc.assignment = static_cast<unsigned>(parseUnsigned(req.get_param_value("assignment"), 101).value_or(0));
      sc.assignmentName = req.get_param_value("assignmentName");
      sc.review = static_cast<unsigned>(parseUnsigned(req.get_param_value("review"), 101).value_or(0));
      core_.setSchool(static_cast<long long>(*uid), sc);
      sendXml(res, XmlReply().str());
    });
    // Assigns homework and a review to an account that keeps its school and class; a course of 0
    // (or none given) takes that task away.
    s.Post("/test/homework", [this](const httplib::Request& req, httplib::Response& res) {
      const auto uid = parseUnsigned(req.get_param_value("uid"), 1ull << 53);
      const auto owner = uid ? core_.store().accountById(static_cast<long long>(*uid)) : std::nullopt;
      const auto assignment = parseUnsigned(req.get_param_value("assignment"), kCourses);
      const auto review = parseUnsigned(req.get_param_value("review"), kCourses);
      const bool givenBad = (req.has_param("assignment") && !assignment) || (req.has_param("review") && !review);
      if (!owner || givenBad) {
        sendXml(res, XmlReply::failure(owner ? "course" : "uid").str());
        return;
      }
      School sc = owner->school;
      sc.assignment = static_cast<unsigned>(assignment.value_or(0));
      sc.assignmentName = sc.assignment ? req.get_param_value("assignmentName") : "";
      sc.review = static_cast<unsigned>(review.value_or(0));
      core_.setSchool(owner->uid, sc);
      sendXml(res, XmlReply().str());
    });
  }
}

}  // namespace svc
