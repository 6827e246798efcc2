/*
 * Gives each test a running service and an HTTP client bound to its port, with helpers that build
 * request documents and parse the replies. SetUp makes the folder and calls start(), which a test
 * may call again to restart on the same data. The helpers account(), maths() and login() all end
 * in post(), which returns a Reply. The service's clock reads day_ and seconds_ at each call, so a
 * test moves time by changing them.
 */
#pragma once
// An embedded learning service on a free loopback port, with a fresh database and site folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <httplib.h>
#include <pugixml.hpp>
#include <unistd.h>

#include "learning_service.hpp"

namespace svctest {

inline const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// Missing elements read as empty strings, so ok() is simply false for a reply that never came. A
// Reply can't be copied, because a pugixml document can't.
struct Reply {
  int status = 0;
  std::string body;
  pugi::xml_document doc;
  pugi::xml_node root() const { return doc.child("root"); }
  std::string get(const char* name) const { return root().child(name).text().get(); }
  bool ok() const { return get("Success") == "1"; }
};

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter tells apart the tests of one process and the process id those of parallel runs.
    // A folder left by an earlier process with the same id is removed first.
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("svc-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "site" / "appmsg" / "android");
    start();
  }
  void TearDown() override {
    // The service goes first, since its database lies in the folder being removed.
    service_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Starts (again) on the same database, with the virtual day.
  void start(bool advanceNow = false) {
    // Destroyed before the new service opens the same database file.
    service_.reset();
    svc::ServiceOptions o;
    o.dbPath = (dir_ / "service.db").string();
    o.siteDir = (dir_ / "site").string();
    o.advanceNow = advanceNow;
    o.hashCost = svc::HashCost::Minimal;
    // With the defaults this is 24 * 20000 + 12 = 480,012 hours after the epoch, noon UTC of day
    // 20,000. The lambda captures the fixture, so the service must not outlive it.
    o.clock = [this] {
      return std::chrono::system_clock::time_point(std::chrono::hours(24 * day_ + 12) + std::chrono::seconds(seconds_));
    };
    // Runs after the settings above and can override them. SetUp has already started the service,
    // so a test body that sets tune_ must call start() again.
    if (tune_) tune_(o);
    service_ = std::make_unique<svc::LearningService>(o);
    service_->start();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());
  }

  Reply post(const std::string& path, const std::string& body,
             const char* type = "application/x-www-form-urlencoded") {
    Reply r;
    auto res = client_->Post(path.c_str(), body, type);
    if (!res) {
      ADD_FAILURE() << "no reply from " << path;
      return r;
    }
    r.status = res->status;
    r.body = res->body;
    EXPECT_TRUE(r.doc.load_string(r.body.c_str())) << r.body;
    return r;
  }
  Reply account(const std::string& inner) { return post("/main.ashx", inner); }
  // formB chooses between spaces around the equals sign and none; XML allows both.
  Reply maths(const std::string& command, const std::string& fields, bool formB = true) {
    return post("/durudo.ashx", kDecl + "<root name" + (formB ? " = " : "=") + "\"" + command + "\">" +
                                    fields + "</root>");
  }

  struct Login {
    std::string uid, tag, sso, account, password;
  };
  Login guestAndLogin() {
    Reply g = account("<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>");
    EXPECT_TRUE(g.ok()) << g.body;
    // The tag and SSO code stay empty here because they come from the login reply, not from
    // registration.
    Login l{g.get("Uid"), "", "", g.get("Account"), g.get("Password")};
    Reply r = login(l.account, l.password);
    EXPECT_TRUE(r.ok()) << r.body;
    l.tag = r.root().child("UserInfo").child("Tag").text().get();
    l.sso = r.root().child("UserInfo").child("SSOcode").text().get();
    return l;
  }
  // A named account (guest accounts are capped per address and hour).
  Login namedAndLogin(const std::string& name) {
    const std::string password = "pass1234";
    Reply g = account("<root name=\"regSetup1\"><PassPort>" + name + "</PassPort><PassWord>" + password +
                      "</PassWord></root>");
    EXPECT_TRUE(g.ok()) << g.body;
    Login l{g.get("Uid"), "", "", name, password};
    Reply r = login(l.account, l.password);
    EXPECT_TRUE(r.ok()) << r.body;
    l.tag = r.root().child("UserInfo").child("Tag").text().get();
    l.sso = r.root().child("UserInfo").child("SSOcode").text().get();
    return l;
  }
  // CDATA lets names and passwords hold < and & without escaping.
  Reply login(const std::string& name, const std::string& password) {
    return account("<root name=\"Login\"><PassPort><![CDATA[" + name + "]]></PassPort><PassWord><![CDATA[" +
                   password + "]]></PassWord><ClientType>dovazevorivar</ClientType></root>");
  }
  std::string uidTag(const Login& l) { return "<Uid>" + l.uid + "</Uid><Tag>" + l.tag + "</Tag>"; }

  std::filesystem::path dir_;
  long long day_ = 20000;
  long long seconds_ = 0;  // within the day
  std::function<void(svc::ServiceOptions&)> tune_;  // applied by start()
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace svctest
