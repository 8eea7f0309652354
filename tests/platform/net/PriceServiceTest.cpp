#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/net/HttpPriceService.h"
#include "platform/net/HttplibClient.h"
#include "platform/net/LocalPriceService.h"
#include "platform/net/NetTestSupport.h"
#include "platform/net/PriceReply.h"
#include "support/TempDir.h"

namespace bs {
namespace {

using Outcome = PriceAnswer::Outcome;

TEST(PriceReplyTest, TakesTheFirstMarketWithAPriceAsANumberOrNumericText) {
  struct Case {
    const char* reply;
    std::optional<double> usd;
    const char* errorPart;  // when there is no price
  };
  const Case cases[] = {
      {R"({"data":[{"priceUsd":"62000.5000"}]})", 62000.5, ""},
      {R"({"data":[{"priceUsd":62000.5}]})", 62000.5, ""},
      {R"({"data":[{"priceUsd":61000}]})", 61000, ""},
      {R"({"data":[{"id":"a"},{"priceUsd":"5.25","x":1},{"priceUsd":"7"}],"timestamp":1})", 5.25,
       ""},
      {R"({"data":[{"priceUsd":"1e3"}]})", 1000, ""},
      // The first market with a price decides, even when its price is no good.
      {R"({"data":[{"priceUsd":"abc"},{"priceUsd":"7"}]})", std::nullopt, "not a number"},
      // Prices that are not finite and above zero count as none.
      {R"({"data":[{"priceUsd":"0"}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":-3}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":"inf"}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":"nan"}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":"1e999"}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":""}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":" 5"}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":"5 USD"}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":null}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":true}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"priceUsd":["5"]}]})", std::nullopt, "not a number above zero"},
      {R"({"data":[{"id":"bitcoin"}]})", std::nullopt, "no market"},
      {R"({"data":[]})", std::nullopt, "no market"},
      // Not an object with a "data" list of objects.
      {R"([{"priceUsd":"5"}])", std::nullopt, "not an object"},
      {R"({"data":[{"priceUsd":"5"})", std::nullopt, "not an object"},
      {"", std::nullopt, "not an object"},
      {"<html>busy</html>", std::nullopt, "not an object"},
      {R"({"priceUsd":"5"})", std::nullopt, "not an object"},
      {R"({"data":{"priceUsd":"5"}})", std::nullopt, "not an object"},
      {R"({"data":"5"})", std::nullopt, "not an object"},
      {R"({"data":[{"priceUsd":"5"},3]})", std::nullopt, "something else than objects"},
      {R"({"data":[null]})", std::nullopt, "something else than objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    std::string error;
    EXPECT_EQ(ParsePriceReply(c.reply, error), c.usd);
    if (!c.usd) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
}

TEST(PriceServiceUrlTest, AsksTheMarketsPathOnAnHttpOrHttpsService) {
  struct Case {
    const char* serviceUrl;
    std::optional<std::string> requestUrl;
  };
  const Case cases[] = {
      {"https://api.example.com", "https://api.example.com/v2/assets/bitcoin/markets"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/v2/assets/bitcoin/markets"},
      {"https://example.com/mirror/", "https://example.com/mirror/v2/assets/bitcoin/markets"},
      {"HTTPS://Example.COM:443", "https://example.com/v2/assets/bitcoin/markets"},
      {"https://example.com:8443", "https://example.com:8443/v2/assets/bitcoin/markets"},
      {"ftp://example.com", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"example.com", std::nullopt},
      {"", std::nullopt},
      {"https://", std::nullopt},
      {"https://:80", std::nullopt},
      {"https://example.com?x=1", std::nullopt},
      {"https://example.com/#top", std::nullopt},
      {"https://user:secret@example.com", std::nullopt},
      {"http://example.com:0", std::nullopt},
      {"http://example.com:65536", std::nullopt},
      {"http://example.com:", std::nullopt},
      {"http://[::1]:8080", std::nullopt},
      {"https://example.com/a b", std::nullopt},
      {"https://example.com/\r\nHost: other", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serviceUrl);
    EXPECT_EQ(HttpPriceService::RequestUrlFor(c.serviceUrl), c.requestUrl);
  }
}

// A price service on a local server: each case answers under a base path of its own.
class HttpPriceServiceTest : public ::testing::Test {
 protected:
  struct Reply {
    int status;
    std::string body;
  };

  void SetUp() override {
    previousSink =
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override { Log::SetSink(std::move(previousSink)); }

  void Serve(LocalServer& server) {
    server.server().Get(R"(/(\w+)/v2/assets/bitcoin/markets)",
                        [this](const httplib::Request& req, httplib::Response& res) {
                          asked.push_back(req.target);
                          const Reply& reply = replies.at(req.matches[1]);
                          res.status = reply.status;
                          res.set_content(reply.body, "application/json");
                        });
    server.Start();
  }

  PriceAnswer Ask(PriceService& prices) {
    std::optional<PriceAnswer> answer;
    prices.RequestBitcoinUsd([&answer](const PriceAnswer& a) { answer = a; });
    EXPECT_TRUE(PumpUntil([&prices] { prices.Pump(); }, [&answer] { return answer.has_value(); }));
    return answer.value_or(PriceAnswer{});
  }

  PriceAnswer AskAt(const std::string& serviceUrl, HttplibClient::Options options = {}) {
    HttpPriceService prices(std::make_unique<HttplibClient>(std::move(options)),
                            HttpPriceService::RequestUrlFor(serviceUrl).value());
    return Ask(prices);
  }

  std::map<std::string, Reply> replies;
  std::vector<std::string> asked;  // written by the server's thread, read once it answered
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

TEST_F(HttpPriceServiceTest, APriceOnlyFromAGoodReplyAnythingElseSaysWhetherToAskAgain) {
  replies = {
      {"number", {200, R"({"data":[{"id":"bitcoin","priceUsd":62000.5}]})"}},
      {"text", {200, R"({"data":[{"exchangeId":"x"},{"priceUsd":"61234.5678"}]})"}},
      {"noprice", {200, R"({"data":[{"exchangeId":"x"}]})"}},
      {"malformed", {200, R"({"data":[{"priceUsd":"1")"}},
      {"array", {200, R"([{"priceUsd":"1"}])"}},
      {"zero", {200, R"({"data":[{"priceUsd":"0"}]})"}},
      {"broken", {500, R"({"data":[{"priceUsd":"1"}]})"}},
  };
  LocalServer server;
  Serve(server);
  struct Case {
    const char* name;
    Outcome outcome;
    double usd;
  };
  const Case cases[] = {
      {"number", Outcome::Price, 62000.5}, {"text", Outcome::Price, 61234.5678},
      {"noprice", Outcome::Missing, 0},    {"malformed", Outcome::Missing, 0},
      {"array", Outcome::Missing, 0},      {"zero", Outcome::Missing, 0},
      {"broken", Outcome::Unreachable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    const PriceAnswer answer = AskAt(server.Url(std::string("/") + c.name));
    EXPECT_EQ(answer.outcome, c.outcome) << answer.error;
    EXPECT_EQ(answer.usd, c.usd);
    EXPECT_EQ(answer.HasPrice(), answer.error.empty()) << answer.error;
    // A plain GET of the markets path: no query.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), std::string("/") + c.name + "/v2/assets/bitcoin/markets");
    // One diagnostic line for every answer without a price.
    EXPECT_EQ(logged.size(), c.outcome == Outcome::Price ? 0u : 1u);
  }
}

TEST_F(HttpPriceServiceTest, NoServiceIsUnreachable) {
  Gate gate;
  LocalServer server;
  server.server().Get("/slow/v2/assets/bitcoin/markets",
                      [&gate](const httplib::Request&, httplib::Response& res) {
                        gate.Hold();
                        res.set_content(R"({"data":[{"priceUsd":"1"}]})", "application/json");
                      });
  server.Start();
  HttplibClient::Options quick;
  quick.timeout = std::chrono::milliseconds(200);
  const PriceAnswer late = AskAt(server.Url("/slow"), quick);
  gate.Open();
  EXPECT_EQ(late.outcome, Outcome::Unreachable);
  EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;

  RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  const PriceAnswer refused = AskAt(refusing.Url());
  EXPECT_EQ(refused.outcome, Outcome::Unreachable);
  EXPECT_NE(refused.error.find(std::to_string(refusing.port())), std::string::npos)
      << refused.error;
}

TEST_F(HttpPriceServiceTest, OverHttpsWithAnAuthorityItTrusts) {
  replies = {{"tls", {200, R"({"data":[{"priceUsd":"63000.25"}]})"}}};
  TestPki pki;
  TempDir dir;
  pki.WriteCa(dir.path / "ca.pem");
  std::unique_ptr<LocalServer> server = TestPki::Https(pki.Server("IP:127.0.0.1"));
  Serve(*server);

  HttplibClient::Options trusting;
  trusting.extraCaFile = dir.path / "ca.pem";
  const PriceAnswer trusted = AskAt(server->Url("/tls"), trusting);
  EXPECT_EQ(trusted.outcome, Outcome::Price) << trusted.error;
  EXPECT_EQ(trusted.usd, 63000.25);

  EXPECT_EQ(AskAt(server->Url("/tls")).outcome, Outcome::Unreachable);
}

TEST(LocalPriceServiceTest, APlausiblePriceThatDriftsTheSameWayForTheSameSeed) {
  auto walk = [](std::uint64_t seed) {
    LocalPriceService prices(seed);
    std::vector<double> seen;
    for (int i = 0; i < 200; ++i) {
      prices.RequestBitcoinUsd([&seen](const PriceAnswer& answer) {
        EXPECT_EQ(answer.outcome, Outcome::Price);
        seen.push_back(answer.usd);
      });
    }
    prices.Pump();
    return seen;
  };
  const std::vector<double> first = walk(7);
  ASSERT_EQ(first.size(), 200u);
  EXPECT_EQ(walk(7), first);
  EXPECT_NE(walk(8).front(), first.front());

  EXPECT_GE(first.front(), LocalPriceService::kLowestStart);
  EXPECT_LE(first.front(), LocalPriceService::kLowestStart + LocalPriceService::kStartSpread);
  int moves = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(first[i], LocalPriceService::kFloor);
    EXPECT_LE(first[i], LocalPriceService::kCeiling);
    EXPECT_EQ(first[i], std::round(first[i] * 100) / 100) << "not whole cents";
    if (i == 0) continue;
    EXPECT_LE(std::abs(first[i] - first[i - 1]),
              first[i - 1] * LocalPriceService::kMaxStep + 0.005);
    if (first[i] != first[i - 1]) ++moves;
  }
  EXPECT_GT(moves, 150);
}

TEST(LocalPriceServiceTest, AnswersOnlyFromPumpAndAskingFromAnAnswerWaitsForTheNext) {
  LocalPriceService prices(1);
  std::vector<std::string> journal;
  prices.RequestBitcoinUsd([&](const PriceAnswer&) {
    journal.push_back("first");
    prices.RequestBitcoinUsd([&](const PriceAnswer&) { journal.push_back("second"); });
  });
  EXPECT_TRUE(journal.empty());
  prices.Pump();
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  prices.Pump();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace bs
