#pragma once

#include <functional>
#include <string>

namespace bs {

// What one GET gave. `error` is empty exactly when a 2xx reply arrived with its whole body;
// otherwise it says why not (for a diagnostic line) and `body` is empty.
struct HttpResponse {
  int status = 0;  // the last status the server sent; 0 when none came
  std::string body;
  std::string error;

  bool Ok() const { return error.empty(); }
};

// The engine's HTTP GET client. Requests run somewhere else than the game; every answer is
// handed over on the main thread from Pump(), which the game loop calls once a frame, never inside
// the call that asked for it. Answers come in the order the requests were made.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  virtual ~HttpClient() = default;

  // Asks for `url` (http or https). Exactly one answer follows unless the client is destroyed
  // first, which drops every answer still to come.
  virtual void Get(std::string url, Callback done) = 0;
  // Delivers the answers that arrived since the last call. Answers arriving while it runs wait
  // for the next call.
  virtual void Pump() = 0;
};

}  // namespace bs
