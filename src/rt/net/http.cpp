/*
 * Runs HTTP transfers on a curl multi handle and hands their outcomes to callbacks from the loop.
 * start() gives out an id and either builds a curl handle kept in transfers_ or, for a refused
 * address or method, parks a ready-made failure in refused_. poll() then drives curl, has finish()
 * turn ended transfers into results, and calls status, progress and completion callbacks in that
 * order. Ids about to be completed are listed in delivering_, so cancel() can still stop them.
 * start() installs the poller hook through ensurePoller(), and poll() takes it out once nothing is
 * left to do.
 */
#include "rt/net/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "rt/app_config.hpp"
#include "rt/net/url.hpp"

namespace rt::net {

const char* toString(FetchError e) {
  switch (e) {
    case FetchError::None: return "none";
    case FetchError::BadAddress: return "bad address";
    case FetchError::NotFound: return "not found";
    case FetchError::Network: return "network error";
    case FetchError::Security: return "security error";
    case FetchError::Timeout: return "timeout";
    case FetchError::Status: return "http status";
    case FetchError::TooLarge: return "reply too large";
    case FetchError::Content: return "bad content";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "unknown";
}

// Lives on the heap behind a unique_ptr, so the addresses given to curl (the object itself and
// errorText) stay valid while transfers_ changes around it. It must outlive its easy handle.
struct HttpClient::Transfer {
  Id id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpCallbacks callbacks;
  Bytes body;
  std::size_t cap = 0;
  bool tooLarge = false;
  int64_t reportedBytes = -1;
  bool statusReported = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Curl delivers the body in chunks, and any return value other than n counts as a failure. A chunk
// that would pass the cap is dropped whole: with a cap of 1000 and 900 bytes held, 200 more would
// make 1100, so nothing is stored. Reaching the cap exactly is accepted.
size_t onWrite(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->cap) {
    // The flag lets finish() report TooLarge; the write error alone would be classified as a
    // network error.
    t->tooLarge = true;
    return 0;  // makes curl abort the transfer with CURLE_WRITE_ERROR
  }
  t->body.insert(t->body.end(), data, data + n);
  return n;
}

// Called by finish() for codes other than CURLE_OK. Codes not listed, such as a failed name lookup
// or a reset, fall to Network.
FetchError classify(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return FetchError::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return FetchError::TooLarge;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return FetchError::Security;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return FetchError::BadAddress;
    default: return FetchError::Network;
  }
}

}  // namespace

HttpClient::HttpClient() {
  static std::once_flag once;
  // curl_global_init must run once per process before other curl use, while clients exist per
  // thread, hence the once_flag.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

// Pending transfers and refusals are dropped without calling their callbacks. The easy handles
// have to leave the multi handle before it is cleaned up.
HttpClient::~HttpClient() {
  for (auto& [id, t] : transfers_) release(*t);
  transfers_.clear();
  if (!hookAlive_.expired() && loop_) loop_->removeHook(hook_);
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::wait(int64_t maxMs) {
  if (transfers_.empty() || maxMs <= 0) return;
  int events = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(maxMs), &events);
}

// Curl keeps idle connections in the multi handle, so replacing that handle closes them. With a
// transfer still attached this would pull the handle out from under it, hence the refusal.
bool HttpClient::closeIdleConnections() {
  if (!transfers_.empty()) return false;
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = curl_multi_init();
  return true;
}

HttpClient& HttpClient::shared() {
  thread_local HttpClient client;
  return client;
}

// Makes sure poll() is hooked into the current loop. The poller's closure holds the only lasting
// reference to the token, so hookAlive_ expires when the loop destroys the closure. That is why
// hookAlive_ is tested before loop_ is used: after the loop has died, loop_ dangles. If the thread
// has moved to another loop, the old hook is taken out first.
void HttpClient::ensurePoller() {
  Loop& loop = Loop::current();
  if (!hookAlive_.expired() && loop_ == &loop) return;
  if (!hookAlive_.expired() && loop_) loop_->removeHook(hook_);
  auto alive = std::make_shared<int>(0);
  hookAlive_ = alive;
  loop_ = &loop;
  hook_ = loop.addPoller([this, alive] { poll(); });
}

HttpClient::Id HttpClient::start(HttpRequest request, HttpCallbacks callbacks) {
  const Id id = nextId_++;
  ensurePoller();

  // An empty string means no objection. The method comparison is case-sensitive, so "get" is
  // refused just like "PUT". The refusal waits in refused_ for poll(), which keeps callbacks out
  // of start().
  std::string why = transportProblem(request.url);
  if (why.empty() && request.method != "GET" && request.method != "POST") why = "unsupported method " + request.method;
  if (!why.empty()) {
    FetchResult r;
    r.error = FetchError::BadAddress;
    r.message = why;
    refused_.push_back({id, std::move(r), std::move(callbacks.onDone)});
    return id;
  }

  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->callbacks = std::move(callbacks);
  // A zero in the request selects the client's limit, here and for both timeouts below.
  t->cap = request.maxReplyBytes ? request.maxReplyBytes : limits_.maxReplyBytes;
  CURL* e = curl_easy_init();
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Keeps curl from using signals for timeouts, which do not mix with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, appConfig().userAgent.c_str());
  // Ends the transfer early when the announced length is already over the cap. onWrite() covers
  // replies that announce no length.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(request.connectTimeoutMs ? request.connectTimeoutMs : limits_.connectTimeoutMs));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(request.totalTimeoutMs ? request.totalTimeoutMs : limits_.totalTimeoutMs));
  if (request.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size has to be set before COPYPOSTFIELDS. Otherwise curl measures the body with strlen
    // and cuts binary data at its first zero byte. The copy is needed because request is gone when
    // start() returns, long before the body is sent.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.data());
    const std::string type = request.contentType.empty() ? "application/x-www-form-urlencoded" : request.contentType;
    t->headers = curl_slist_append(t->headers, ("Content-Type: " + type).c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  // A line break inside a header would start another header line, so such entries are skipped
  // while the rest of the request goes ahead.
  for (const auto& h : request.headers)
    if (h.find_first_of("\r\n") == std::string::npos) t->headers = curl_slist_append(t->headers, h.c_str());
  // Curl keeps the pointer instead of copying the list, so the list stays in the Transfer until
  // release().
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.emplace(id, std::move(t));
  return id;
}

// Order matters: off the multi handle, then cleanup of the easy handle, then the header list it
// was using. Nulling both pointers makes a second call harmless.
void HttpClient::release(Transfer& t) {
  if (t.easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
}

void HttpClient::cancel(Id id) {
  // Covers an id whose completion is already lined up in poll(). By then it is in neither
  // transfers_ nor refused_, and striking it here is what stops the call.
  delivering_.erase(id);
  auto it = transfers_.find(id);
  if (it != transfers_.end()) {
    release(*it->second);
    transfers_.erase(it);
    return;
  }
  refused_.erase(std::remove_if(refused_.begin(), refused_.end(), [id](const Refused& r) { return r.id == id; }),
                 refused_.end());
}

// Builds the result but leaves the handle attached; poll() releases it later. The size check comes
// first because an overrun also shows up as a curl error. Status and content type are filled in
// for failures too, so a timeout after the headers still carries its status.
FetchResult HttpClient::finish(Transfer& t, int curlCode) {
  FetchResult r;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  char* type = nullptr;
  if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
  const auto code = static_cast<CURLcode>(curlCode);
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = FetchError::TooLarge;
    r.message = "reply larger than " + std::to_string(t.cap) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = classify(code);
    r.message = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
  } else if (status < 200 || status > 299) {
    r.error = FetchError::Status;
    r.message = "HTTP status " + std::to_string(status);
    // The body of an error status goes to the caller, unlike that of a transfer that broke off.
    r.body = std::move(t.body);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}

void HttpClient::poll() {
  // Everything due is collected first and called back afterwards, with the handles already
  // removed, so callbacks may start and cancel transfers.
  std::vector<Refused> refused = std::move(refused_);
  // A moved-from vector has no guaranteed content, so it is cleared. Requests refused during the
  // callbacks below collect here for the next poll.
  refused_.clear();
  for (auto& r : refused) delivering_.insert(r.id);

  std::vector<std::pair<Id, FetchResult>> done;
  std::vector<std::tuple<Id, int64_t, int64_t>> progress;
  std::vector<std::pair<Id, int>> statuses;
  if (!transfers_.empty()) {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    // Runs before the finished messages are read, so a short reply that arrives whole in one step
    // still gets its status and progress callbacks ahead of its completion.
    for (auto& [id, t] : transfers_) {
      if (!t->statusReported) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        if (status > 0) {
          t->statusReported = true;
          statuses.emplace_back(id, static_cast<int>(status));
        }
      }
      const auto loaded = static_cast<int64_t>(t->body.size());
      if (loaded != t->reportedBytes && loaded > 0) {
        t->reportedBytes = loaded;
        curl_off_t total = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        progress.emplace_back(id, loaded, static_cast<int64_t>(total));
      }
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
      if (!raw) continue;
      // The message belongs to curl and becomes invalid once its handle is removed, so the code is
      // copied and the removal left for later.
      const int code = msg->data.result;
      auto it = transfers_.find(raw->id);
      if (it == transfers_.end()) continue;
      FetchResult r = finish(*raw, code);
      done.emplace_back(raw->id, std::move(r));
    }
  }

  // Looks the id up again before each call, because an earlier callback may have cancelled the
  // transfer and destroyed its Transfer.
  auto callbacksOf = [this](Id id) -> HttpCallbacks* {
    auto it = transfers_.find(id);
    return it == transfers_.end() ? nullptr : &it->second->callbacks;
  };
  for (auto& [id, status] : statuses)
    if (auto* cb = callbacksOf(id); cb && cb->onStatus) cb->onStatus(status);
  for (auto& [id, loaded, total] : progress)
    if (auto* cb = callbacksOf(id); cb && cb->onProgress) cb->onProgress(loaded, total);

  // Take the finished transfers off the multi handle before any completion runs.
  struct Completion {
    Id id;
    std::function<void(FetchResult)> fn;
    FetchResult result;
  };
  std::vector<Completion> completions;
  for (auto& [id, result] : done) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;  // cancelled by a progress or status callback
    auto onDone = std::move(it->second->callbacks.onDone);
    release(*it->second);
    transfers_.erase(it);
    completions.push_back({id, std::move(onDone), std::move(result)});
  }
  // The ids are entered before the first completion runs. If 7 and 8 finish together and the
  // callback of 7 cancels 8, the erase below finds no 8 and skips it.
  for (auto& c : completions) delivering_.insert(c.id);
  for (auto& r : refused) completions.push_back({r.id, std::move(r.onDone), std::move(r.result)});
  // A completion may cancel another one of this round: that one is then not delivered.
  for (auto& c : completions) {
    if (delivering_.erase(c.id) == 0) continue;
    if (c.fn) c.fn(std::move(c.result));
  }

  // A completion may have started something new, in which case the hook stays. Resetting the token
  // makes the next start() install a fresh poller.
  if (transfers_.empty() && refused_.empty() && !hookAlive_.expired() && loop_) {
    loop_->removeHook(hook_);
    hookAlive_.reset();
  }
}

}  // namespace rt::net
