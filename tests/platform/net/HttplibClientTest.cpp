/*
 * Runs HttplibClient against real servers on the local machine and checks the answers it gives for
 * success, error statuses, size and redirect limits, time-outs, shutdown and TLS trust. Get only
 * queues a request: a worker carries it out, and the callback runs later, from Pump, on the thread
 * that calls it. The tests therefore pump until an answer arrives. A gate holds one route back, so
 * a test can act while a request is known to be in flight.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttplibClient.h"
#include "platform/net/NetTestSupport.h"
#include "support/TempDir.h"

namespace bs {
namespace {

using namespace std::chrono_literals;

// The largest body the client accepts: exactly this many bytes pass, one more fails.
constexpr std::size_t kMiB = 1 << 20;

// GETs `url` and pumps until the answer is there.
HttpResponse Fetch(HttpClient& client, const std::string& url) {
  std::optional<HttpResponse> answer;
  client.Get(url, [&answer](const HttpResponse& response) { answer = response; });
  EXPECT_TRUE(PumpUntil([&client] { client.Pump(); }, [&answer] { return answer.has_value(); }))
      << "no answer for " << url;
  // After a failed wait the caller still gets a response, one that is not Ok, so its own checks go
  // on without reading an empty optional.
  return answer.value_or(HttpResponse{0, "", "no answer"});
}

HttplibClient::Options WithTimeout(std::chrono::milliseconds timeout) {
  HttplibClient::Options options;
  options.timeout = timeout;
  return options;
}

// Reads the first group of the route's pattern, so /size/12 gives 12.
int Number(const httplib::Request& request) { return std::stoi(request.matches[1]); }

// A server whose routes answer with a status, a body of a size, redirects in three forms, or
// after the test lets them.
class HttplibClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    httplib::Server& s = server.server();
    s.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      ++served;
      res.set_content("hello", "text/plain");
    });
    s.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      ++served;
      res.status = Number(req);
      // The body looks like a good price answer, so the test shows that an error status wins over
      // readable content.
      res.set_content("{\"data\":[{\"priceUsd\":\"1\"}]}", "application/json");
    });
    s.Get(R"(/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(Number(req), 'x'), "text/plain");
    });
    // No length announced: the body comes in 64 KiB chunks.
    s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = Number(req);
      res.set_chunked_content_provider(
          "text/plain", [total](size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
              sink.done();
              return true;
            }
            // For one byte over the limit, 1048577, this gives sixteen full chunks and a last one
            // of a single byte.
            const std::string chunk(std::min<size_t>(64 * 1024, total - offset), 'x');
            return sink.write(chunk.data(), chunk.size());
          });
    });
    // /hop/N, /relative/N and /absolute/N lead to N-1 until 0, which answers.
    auto hops = [this](const char* prefix, int status, bool relative, bool absolute) {
      // Captures by copy, because hops has returned long before the route is called and its
      // parameters are gone by then.
      return [=, this](const httplib::Request& req, httplib::Response& res) {
        const int n = Number(req);
        if (n == 0) return res.set_content("arrived", "text/plain");
        const std::string next = std::to_string(n - 1);
        res.status = status;
        // The relative form sends only the number: /relative/3 answers "2", which the client must
        // resolve to /relative/2.
        res.set_header("Location", relative   ? next
                                   : absolute ? server.Url(prefix + next)
                                              : prefix + next);
      };
    };
    s.Get(R"(/hop/(\d+))", hops("/hop/", 302, false, false));
    s.Get(R"(/relative/(\d+))", hops("/relative/", 307, true, false));
    s.Get(R"(/absolute/(\d+))", hops("/absolute/", 301, false, true));
    // A redirect status with no Location header.
    s.Get("/nowhere", [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the gate, so a request that is being held already shows in served.
      ++served;
      gate.Hold();
      res.set_content("late", "text/plain");
    });
    // Headers at once, then a byte every 20 ms: no single read waits long.
    s.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // The full body would take about ten seconds, far longer than the time-out of the test
        // that asks for it.
        if (offset > 500) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(20ms);
        return sink.write("x", 1);
      });
    });
    server.Start();
  }
  // Frees a route that is still held, also when a test stopped early; otherwise the server would
  // wait for it without end.
  void TearDown() override { gate.Open(); }

  std::string Url(const std::string& path) const { return server.Url(path); }

  Gate gate;  // before the server, which waits for its routes when it stops
  LocalServer server;
  // Atomic because the routes run on the server's threads while the test reads the count.
  std::atomic<int> served = 0;  // requests of /hello, /status and /slow
};

TEST_F(HttplibClientTest, AnswersWithTheWholeBodyOrSaysWhyNot) {
  struct Case {
    std::string path;
    int status;
    std::string body;
    std::string errorPart;  // empty: the request succeeds
  };
  // A body over the limit keeps status 200 but fails and comes back empty. /hop/3 passes through 2
  // and 1 to 0, three redirects, and arrives; /hop/4 would need a fourth, so it fails with the
  // status of the redirect that was not followed.
  const Case cases[] = {
      {"/hello", 200, "hello", ""},
      {"/status/204", 204, "", ""},
      {"/status/404", 404, "", "HTTP 404"},
      // An error status is a failure whatever the body says.
      {"/status/500", 500, "", "HTTP 500"},
      {"/size/" + std::to_string(kMiB), 200, std::string(kMiB, 'x'), ""},
      {"/size/" + std::to_string(kMiB + 1), 200, "", "more than 1048576 bytes"},
      {"/chunked/" + std::to_string(kMiB + 1), 200, "", "more than 1048576 bytes"},
      // Three redirects are followed, in every form of Location.
      {"/hop/3", 200, "arrived", ""},
      {"/relative/3", 200, "arrived", ""},
      {"/absolute/3", 200, "arrived", ""},
      {"/hop/4", 302, "", "more than 3 redirects"},
      {"/absolute/4", 301, "", "more than 3 redirects"},
      // A redirect to nowhere is the status it is.
      {"/nowhere", 302, "", "HTTP 302"},
  };
  HttplibClient client({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResponse response = Fetch(client, Url(c.path));
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body.size(), c.body.size());
    // Compared as a plain condition so that a failure doesn't print a megabyte of text.
    EXPECT_TRUE(response.body == c.body);
    EXPECT_EQ(response.Ok(), c.errorPart.empty()) << response.error;
    // An empty errorPart is found in every text, so this line only has an effect for the failing
    // cases.
    EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
  }
}

TEST_F(HttplibClientTest, FailsWithoutAServerOrAnHttpAddress) {
  RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  const std::string refused = refusing.Url();

  struct Case {
    std::string url;
    std::string errorPart;
  };
  const Case cases[] = {
      {refused, "127.0.0.1"},
      {"ftp://127.0.0.1/", "not an http or https address"},
      {"http://127.0.0.1/a b", "not an http or https address"},
  };
  HttplibClient client({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const HttpResponse response = Fetch(client, c.url);
    EXPECT_FALSE(response.Ok());
    // Status 0 means that no HTTP reply was received.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
  }
}

TEST_F(HttplibClientTest, GivesUpOnASlowReplyAtTheTimeOut) {
  HttplibClient client(WithTimeout(300ms));
  // A reply held back, and one that trickles in faster than any single read waits.
  for (const char* path : {"/slow", "/drip"}) {
    SCOPED_TRACE(path);
    const HttpResponse response = Fetch(client, Url(path));
    EXPECT_FALSE(response.Ok());
    // The bytes that /drip had already sent are discarded, so a partial body is never handed out
    // as an answer.
    EXPECT_EQ(response.body, "");
    EXPECT_NE(response.error.find("timed out after 300 ms"), std::string::npos) << response.error;
  }
}

TEST_F(HttplibClientTest, AnswersInOrderOnlyFromPumpOnTheThreadThatPumps) {
  HttplibClient client({});
  std::vector<std::string> answers;
  std::vector<std::thread::id> threads;
  bool pumping = false;
  // Counts callbacks that run while Pump is not on the stack, which must not happen.
  int outsidePump = 0;
  for (const char* path : {"/hello", "/status/500", "/hello"}) {
    client.Get(Url(path), [&](const HttpResponse& response) {
      // The first eight characters are just "HTTP 500", which leaves out whatever text follows the
      // status.
      answers.push_back(response.Ok() ? response.body : response.error.substr(0, 8));
      threads.push_back(std::this_thread::get_id());
      if (!pumping) ++outsidePump;
    });
  }
  // Give the worker every chance to hand over an answer by itself.
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (served < 3 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(served, 3);
  // served rises when a route begins, so the replies need a little longer to get back to the
  // client.
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(answers.empty());

  ASSERT_TRUE(PumpUntil(
      [&] {
        pumping = true;
        client.Pump();
        pumping = false;
      },
      [&] { return answers.size() == 3; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"hello", "HTTP 500", "hello"}));
  EXPECT_EQ(outsidePump, 0);
  for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(HttplibClientTest, DestroyingCutsOffTheRequestInFlightAndDropsEveryAnswer) {
  // A time-out far beyond the test's patience: only cutting the request off ends it.
  auto client = std::make_unique<HttplibClient>(WithTimeout(60s));
  int answers = 0;
  client->Get(Url("/slow"), [&answers](const HttpResponse&) { ++answers; });
  client->Get(Url("/hello"), [&answers](const HttpResponse&) { ++answers; });
  // Makes sure that the first request has reached the server, so that the client is destroyed
  // while it is in flight and the second is still queued.
  ASSERT_TRUE(gate.WaitEntered());

  // Destroyed on another thread so that a destructor that blocks shows up as a missed five-second
  // wait and not as a test that hangs.
  auto destroyed = std::async(std::launch::async, [&client] { client.reset(); });
  EXPECT_EQ(destroyed.wait_for(5s), std::future_status::ready)
      << "the client waited for the server";
  // Lets a destructor that did wait for the server finish, so the test can end after reporting the
  // failure.
  gate.Open();
  destroyed.wait();
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(served, 1) << "the queued request still went out";
}

// HTTPS servers with certificates made for the test.
class HttpsTest : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so the directory and the file path already
  // exist here.
  HttpsTest() { pki.WriteCa(caFile); }

  // Each call starts its own server with the given certificate. The client is declared after the
  // server and so is destroyed first, while the server is still running.
  HttpResponse FetchFrom(const TestPki::Identity& identity, bool trustTestCa) {
    std::unique_ptr<LocalServer> server = TestPki::Https(identity);
    server->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello over TLS", "text/plain");
    });
    server->Start();
    HttplibClient::Options options;
    if (trustTestCa) options.extraCaFile = caFile;
    HttplibClient client(options);
    return Fetch(client, server->Url("/hello"));
  }

  TempDir dir;
  std::filesystem::path caFile = dir.path / "ca.pem";
  TestPki pki;
};

TEST_F(HttpsTest, TrustsOnlyAKnownAuthoritysCertificateForTheHostAsked) {
  struct Case {
    const char* what;
    TestPki::Identity server;
    bool trustTestCa;
    bool ok;
  };
  // The first two rows use the same kind of certificate and differ only in whether the authority
  // is known. The rest trust the authority but fail on the certificate itself: self-signed, or
  // issued for a name or address other than 127.0.0.1.
  Case cases[] = {
      {"the test authority's certificate for 127.0.0.1", pki.Server("IP:127.0.0.1"), true, true},
      {"the same, the test authority unknown", pki.Server("IP:127.0.0.1"), false, false},
      {"a self-signed certificate", pki.Server("IP:127.0.0.1", true), true, false},
      {"a certificate for another host name", pki.Server("DNS:prices.example"), true, false},
      {"a certificate for another address", pki.Server("IP:127.0.0.2"), true, false},
      // The common name only counts for a certificate that names no host otherwise.
      {"a certificate for another host, with 127.0.0.1 as its common name",
       pki.Server("DNS:prices.example", false, "127.0.0.1"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpResponse response = FetchFrom(c.server, c.trustTestCa);
    EXPECT_EQ(response.Ok(), c.ok) << response.error;
    // A rejected certificate must leave the body empty, so nothing the server sent gets through.
    EXPECT_EQ(response.body, c.ok ? "hello over TLS" : "");
  }
}

TEST_F(HttpsTest, AnAuthorityFileThatCannotBeReadFailsTheRequest) {
  HttplibClient::Options options;
  options.extraCaFile = dir.path / "missing.pem";
  HttplibClient client(options);
  const HttpResponse response = Fetch(client, "https://127.0.0.1:1/");
  EXPECT_FALSE(response.Ok());
  // The error has to name the file, which tells this failure apart from a refused connection to
  // the address above.
  EXPECT_NE(response.error.find("missing.pem"), std::string::npos) << response.error;
}

}  // namespace
}  // namespace bs
