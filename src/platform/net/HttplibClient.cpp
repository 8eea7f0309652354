#include "platform/net/HttplibClient.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/net/HttpUrl.h"

namespace bs {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The system's authorities, plus the extra one when given; nullptr with the reason in `error`.
X509_STORE* TrustStore(const std::filesystem::path& extraCa, std::string& error) {
  X509_STORE* store = X509_STORE_new();
  if (!store || X509_STORE_set_default_paths(store) != 1) {
    X509_STORE_free(store);
    error = "cannot read the system's certificate authorities";
    return nullptr;
  }
  if (!extraCa.empty() && X509_STORE_load_file(store, extraCa.c_str()) != 1) {
    X509_STORE_free(store);
    error = "cannot read the certificate authority " + extraCa.string();
    return nullptr;
  }
  return store;
}

// OpenSSL's own name check joins the chain check: cpp-httplib's check alone accepts a
// certificate for other hosts whose common name happens to be the host asked for.
bool RequireHostName(SSL_CTX* context, const std::string& host) {
  X509_VERIFY_PARAM* param = SSL_CTX_get0_param(context);
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  unsigned char address[sizeof(in_addr)];
  if (inet_pton(AF_INET, host.c_str(), address) == 1)
    return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
  return X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
}

std::unique_ptr<httplib::ClientImpl> MakeClient(const HttpUrl& url,
                                                const std::filesystem::path& extraCa,
                                                std::string& error) {
  if (!url.Secure()) return std::make_unique<httplib::ClientImpl>(url.host, url.port);
  auto client = std::make_unique<httplib::SSLClient>(url.host, url.port);
  X509_STORE* store = client->is_valid() ? TrustStore(extraCa, error) : nullptr;
  if (!store) {
    if (error.empty()) error = "cannot set up TLS";
    return nullptr;
  }
  client->set_ca_cert_store(store);  // the client owns it from here
  client->enable_server_certificate_verification(true);
  if (!RequireHostName(client->ssl_context(), url.host)) {
    error = "cannot check the certificate's name against " + url.host;
    return nullptr;
  }
  return client;
}

// cpp-httplib waits in whole milliseconds, cutting off the rest: one more, so that a wait that
// runs out ends after the deadline, not a fraction before it.
void SetTimeouts(httplib::ClientImpl& client, SteadyClock::duration left) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1;
  const time_t sec = static_cast<time_t>(ms / 1000);
  const time_t usec = static_cast<time_t>(ms % 1000 * 1000);
  client.set_connection_timeout(sec, usec);
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

HttplibClient::HttplibClient(Options options)
    : options_(std::move(options)), worker_([this] { Work(); }) {}

HttplibClient::~HttplibClient() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    wake_.notify_all();
    // Cut off rather than waited for. Asking again covers a request that had not opened its
    // socket yet when asked before.
    while (busy_) {
      if (active_) active_->stop();
      idle_.wait_for(lock, std::chrono::milliseconds(10));
    }
  }
  worker_.join();
}

void HttplibClient::Get(std::string url, Callback done) {
  waiting_.push_back(std::move(done));
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(url));
  wake_.notify_one();
}

void HttplibClient::Pump() {
  std::deque<HttpResponse> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(done_);
  }
  // Each answer is matched with its callback before any runs, so a callback that asks again (or
  // pumps) cannot take another request's place.
  std::vector<std::pair<Callback, HttpResponse>> answers;
  answers.reserve(ready.size());
  for (HttpResponse& response : ready) {
    answers.emplace_back(std::move(waiting_.front()), std::move(response));
    waiting_.pop_front();
  }
  for (auto& [done, response] : answers)
    if (done) done(response);
}

void HttplibClient::Work() {
  // A write to a connection the server has closed raises SIGPIPE, which would end the game;
  // blocked on this thread, the write fails with EPIPE instead.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::string url = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    HttpResponse response = Fetch(url);
    lock.lock();
    busy_ = false;
    idle_.notify_all();
    if (!stopping_) done_.push_back(std::move(response));
  }
}

bool HttplibClient::Track(httplib::ClientImpl* client) {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  active_ = client;
  return true;
}

void HttplibClient::Untrack() {
  std::lock_guard lock(mutex_);
  active_ = nullptr;
}

HttpResponse HttplibClient::Fetch(const std::string& address) {
  const auto deadline = SteadyClock::now() + options_.timeout;
  HttpResponse response;
  auto fail = [&response](std::string why) {
    response.body.clear();
    response.error = std::move(why);
    return response;
  };
  const std::string timedOut =
      "timed out after " + std::to_string(options_.timeout.count()) + " ms: " + address;

  std::optional<HttpUrl> url = ParseHttpUrl(address);
  if (!url) return fail("not an http or https address: " + address);
  for (int redirects = 0;; ++redirects) {
    const auto left = deadline - SteadyClock::now();
    if (left <= SteadyClock::duration::zero()) return fail(timedOut);
    std::string error;
    std::unique_ptr<httplib::ClientImpl> client = MakeClient(*url, options_.extraCaFile, error);
    if (!client) return fail(error);
    SetTimeouts(*client, left);
    // Every hop goes through MakeClient and its checks.
    client->set_follow_location(false);
    if (!Track(client.get())) return fail("stopped");

    bool tooLarge = false;
    bool late = false;
    response.body.clear();
    httplib::Result result = client->Get(
        url->target,
        // Heard before the body, so that a reply cut off for its size keeps its status.
        [&response](const httplib::Response& head) {
          response.status = head.status;
          return true;
        },
        [&](const char* data, size_t size) {
          if (stopping_) return false;
          if (SteadyClock::now() > deadline) {
            late = true;
            return false;
          }
          if (size > options_.maxBodyBytes - response.body.size()) {
            tooLarge = true;
            return false;
          }
          response.body.append(data, size);
          return true;
        });
    Untrack();

    if (tooLarge)
      return fail("a reply of more than " + std::to_string(options_.maxBodyBytes) +
                  " bytes: " + url->ToString());
    if (late || (!result && SteadyClock::now() >= deadline)) return fail(timedOut);
    if (!result) return fail(httplib::to_string(result.error()) + ": " + url->ToString());

    response.status = result->status;  // the handler above does not hear a 204
    const std::string location = result->get_header_value("Location");
    if (IsRedirect(response.status) && !location.empty()) {
      if (redirects == options_.maxRedirects)
        return fail("more than " + std::to_string(options_.maxRedirects) +
                    " redirects: " + address);
      std::optional<HttpUrl> next = ResolveLocation(*url, location);
      if (!next) return fail("a redirect to an unusable address: " + location);
      url = std::move(next);
      continue;
    }
    if (response.status < 200 || response.status > 299)
      return fail("HTTP " + std::to_string(response.status) + ": " + url->ToString());
    return response;
  }
}

}  // namespace bs
