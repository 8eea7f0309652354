#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"

namespace httplib {
class ClientImpl;
}

namespace bs {

// HttpClient over cpp-httplib and OpenSSL, with one worker thread of its own. HTTPS checks the
// server's certificate chain against the system's certificate authorities and its name against
// the host asked for; neither check can be turned off. Redirects are followed here, each hop
// under the same checks.
//
// The worker sees nothing but addresses and replies: callbacks stay on the main thread and run
// from Pump(). Destroying the client cuts off the request in flight, drops the queued ones and
// their answers, and joins the worker.
class HttplibClient final : public HttpClient {
 public:
  struct Options {
    // For the whole request, redirects included.
    std::chrono::milliseconds timeout{5000};
    // A larger body fails the request.
    std::size_t maxBodyBytes = 1 << 20;
    int maxRedirects = 3;
    // Tests only: one more certificate authority to trust, besides the system's.
    std::filesystem::path extraCaFile;
  };

  explicit HttplibClient(Options options);
  ~HttplibClient() override;
  HttplibClient(const HttplibClient&) = delete;
  HttplibClient& operator=(const HttplibClient&) = delete;

  void Get(std::string url, Callback done) override;
  void Pump() override;

 private:
  void Work();
  HttpResponse Fetch(const std::string& url);
  // The request the destructor may cut off; false once stopping.
  bool Track(httplib::ClientImpl* client);
  void Untrack();

  const Options options_;
  // Main thread only, one per request asked and not yet answered, oldest first: the worker
  // answers in order.
  std::deque<Callback> waiting_;

  std::mutex mutex_;
  std::condition_variable wake_;  // a job came or the client is stopping
  std::condition_variable idle_;  // the worker finished a job
  std::deque<std::string> jobs_;
  std::deque<HttpResponse> done_;
  httplib::ClientImpl* active_ = nullptr;
  bool busy_ = false;
  // Read by the worker between chunks without the lock; set under it.
  std::atomic<bool> stopping_ = false;
  // Last, so that everything above exists before the worker starts.
  std::thread worker_;
};

}  // namespace bs
