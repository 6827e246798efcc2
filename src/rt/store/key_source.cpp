#include "rt/store/key_source.hpp"

#include <sodium.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "rt/app_config.hpp"

#ifdef RT_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace rt::store::keysource {

std::filesystem::path markerFile(const std::filesystem::path& keyFile) {
  return keyFile.string() + ".in-secret-service";
}

bool builtIn() {
#ifdef RT_HAVE_LIBSECRET
  return true;
#else
  return false;
#endif
}

bool turnedOff() {
  const char* v = std::getenv((appConfig().envPrefix + "SECRET_SERVICE").c_str());
  const std::string_view s(v ? v : "");
  return s == "0" || s == "off" || s == "false" || s == "no";
}

bool serviceAllowed() {
#ifdef RT_HAVE_LIBSECRET
  if (turnedOff()) return false;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return bus && *bus && std::string_view(bus).find("autolaunch:") == std::string_view::npos;
#else
  return false;
#endif
}

#ifdef RT_HAVE_LIBSECRET
namespace {

constexpr guint kTimeoutMs = 1500;  // per call; a reply that late is treated as no service
constexpr guint kGraceMs = 200;     // for a cancelled call to report back
constexpr const char* kAttribute = "key-file";

const SecretSchema* schema() {
  // The schema keeps the name it was first made with.
  static const std::string name = appConfig().secretSchema;
  static const SecretSchema s = [] {
    SecretSchema x{};
    x.name = name.c_str();
    x.flags = SECRET_SCHEMA_NONE;
    x.attributes[0].name = kAttribute;
    x.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return x;
  }();
  return &s;
}

std::string id(const std::filesystem::path& keyFile) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(keyFile, ec);
  return (ec ? keyFile : abs).lexically_normal().string();
}

// One asynchronous call and what it returned.
struct Call {
  bool done = false;
  GError* error = nullptr;
  GDBusConnection* bus = nullptr;
  gchar* secret = nullptr;
  gboolean stored = FALSE;
  ~Call() {
    if (error) g_error_free(error);
    if (bus) g_object_unref(bus);
    if (secret) secret_password_free(secret);  // wipes it
  }
};

// Runs one call on a private main context, so nothing waits on the application's loop, and gives
// up after kTimeoutMs. Null when it did not finish: the call and its context are then left alive
// on purpose, so a late reply has somewhere to land.
template <class Start>
std::unique_ptr<Call> run(Start start) {
  auto* call = new Call;
  GMainContext* ctx = g_main_context_new();
  g_main_context_push_thread_default(ctx);
  GCancellable* cancel = g_cancellable_new();
  start(cancel, call);
  auto wait = [&](guint ms) {
    bool expired = false;
    GSource* t = g_timeout_source_new(ms);
    g_source_set_callback(
        t, +[](gpointer p) -> gboolean {
          *static_cast<bool*>(p) = true;
          return G_SOURCE_REMOVE;
        },
        &expired, nullptr);
    g_source_attach(t, ctx);
    while (!call->done && !expired) g_main_context_iteration(ctx, TRUE);
    g_source_destroy(t);
    g_source_unref(t);
  };
  wait(kTimeoutMs);
  if (!call->done) {
    g_cancellable_cancel(cancel);
    wait(kGraceMs);
  }
  g_main_context_pop_thread_default(ctx);
  g_object_unref(cancel);
  if (!call->done) return nullptr;
  g_main_context_unref(ctx);
  return std::unique_ptr<Call>(call);
}

std::mutex& lock() {
  static std::mutex m;
  return m;
}

// The session bus, fetched once with a timeout. GDBus would end the process when the shared
// session bus goes away; that is switched off, and a bus that closed counts as no service.
bool sessionBus() {
  static GDBusConnection* bus = nullptr;
  if (bus) return !g_dbus_connection_is_closed(bus);
  auto call = run([](GCancellable* c, Call* k) {
    g_bus_get(
        G_BUS_TYPE_SESSION, c,
        +[](GObject*, GAsyncResult* r, gpointer p) {
          auto* k2 = static_cast<Call*>(p);
          k2->bus = g_bus_get_finish(r, &k2->error);
          k2->done = true;
        },
        k);
  });
  if (!call || !call->bus) return false;
  g_dbus_connection_set_exit_on_close(call->bus, FALSE);
  bus = call->bus;  // kept for the run, so libsecret shares this connection
  call->bus = nullptr;
  return true;
}

}  // namespace

Lookup lookup(const std::filesystem::path& keyFile, Key& key) {
  std::lock_guard<std::mutex> hold(lock());
  if (!serviceAllowed() || !sessionBus()) return Lookup::Unreachable;
  const std::string name = id(keyFile);
  auto call = run([&](GCancellable* c, Call* k) {
    secret_password_lookup(
        schema(), c,
        +[](GObject*, GAsyncResult* r, gpointer p) {
          auto* k2 = static_cast<Call*>(p);
          k2->secret = secret_password_lookup_finish(r, &k2->error);
          k2->done = true;
        },
        k, kAttribute, name.c_str(), nullptr);
  });
  if (!call || call->error) return Lookup::Unreachable;
  if (!call->secret) return Lookup::Missing;
  size_t n = 0;
  Key got{};
  const bool ok = sodium_base642bin(got.data(), got.size(), call->secret, std::strlen(call->secret), nullptr, &n,
                                    nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
                  n == got.size();
  if (ok) key = got;
  sodium_memzero(got.data(), got.size());
  return ok ? Lookup::Found : Lookup::Missing;
}

bool store(const std::filesystem::path& keyFile, const Key& key) {
  std::lock_guard<std::mutex> hold(lock());
  if (!serviceAllowed() || !sessionBus()) return false;
  const std::string name = id(keyFile);
  const std::string label = appConfig().secretLabel + " (" + name + ")";
  char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(text, sizeof text, key.data(), key.size(), sodium_base64_VARIANT_ORIGINAL);
  auto call = run([&](GCancellable* c, Call* k) {
    secret_password_store(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text, c,
        +[](GObject*, GAsyncResult* r, gpointer p) {
          auto* k2 = static_cast<Call*>(p);
          k2->stored = secret_password_store_finish(r, &k2->error);
          k2->done = true;
        },
        k, kAttribute, name.c_str(), nullptr);
  });
  sodium_memzero(text, sizeof text);
  return call && !call->error && call->stored;
}

#else

Lookup lookup(const std::filesystem::path&, Key&) { return Lookup::Unreachable; }
bool store(const std::filesystem::path&, const Key&) { return false; }

#endif

}  // namespace rt::store::keysource
