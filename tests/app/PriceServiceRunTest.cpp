/*
 * Checks which price service a run sets up: a local one whose price depends on the seed, or, when
 * a price address is given, one that asks that address over HTTP. The fixture sends a request and
 * steps the host until the answer arrives. The last test starts the real binary to check its flag.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/GameHost.h"
#include "platform/net/LocalPriceService.h"
#include "platform/net/NetTestSupport.h"
#include "platform/net/PriceService.h"
#include "support/BinaryRun.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

// The price service a run installs, asked as the screens ask it and answered through the frames.
class PriceServiceRunTest : public HeadlessRunTest {
 protected:
  PriceServiceRunTest() : HeadlessRunTest("billstack-price-") {}

  // The answer must come during a later frame, not inside the request. If none comes, the
  // expectation fails and a default answer is returned, so the caller can go on.
  PriceAnswer AskThroughFrames() {
    std::optional<PriceAnswer> answer;
    GetPriceService()->RequestBitcoinUsd([&answer](const PriceAnswer& a) { answer = a; });
    EXPECT_FALSE(answer) << "answered inside the request";
    EXPECT_TRUE(PumpUntil([this] { host->Step(GameHost::kFrameSeconds); },
                          [&answer] { return answer.has_value(); }));
    return answer.value_or(PriceAnswer{});
  }
};

TEST_F(PriceServiceRunTest, WithoutAnAddressTheStandInAnswersTheSamePriceForTheSameSeed) {
  Boot(5);
  ASSERT_NE(GetPriceService(), nullptr);
  const PriceAnswer first = AskThroughFrames();
  ASSERT_EQ(first.outcome, PriceAnswer::Outcome::Price);
  EXPECT_GE(first.usd, LocalPriceService::kFloor);
  EXPECT_LE(first.usd, LocalPriceService::kCeiling);

  // The first run is taken down completely, services before host, so the second price comes from a
  // new service with the same seed.
  services.reset();
  host.reset();
  EXPECT_EQ(GetPriceService(), nullptr);
  Boot(5);
  EXPECT_EQ(AskThroughFrames().usd, first.usd);
}

TEST_F(PriceServiceRunTest, WithAnAddressTheServiceThereIsAsked) {
  LocalServer server;
  // The service adds the rest of this path to the "/feed" it is given. The price arrives as a JSON
  // string and has to become a number.
  server.server().Get("/feed/v2/assets/bitcoin/markets",
                      [](const httplib::Request&, httplib::Response& res) {
                        res.set_content(R"({"data":[{"priceUsd":"64321.5"}]})", "application/json");
                      });
  server.Start();
  options.priceUrl = server.Url("/feed");
  Boot(1);
  const PriceAnswer answer = AskThroughFrames();
  EXPECT_EQ(answer.outcome, PriceAnswer::Outcome::Price) << answer.error;
  EXPECT_EQ(answer.usd, 64321.5);
}

TEST(PriceServiceFlagTest, TheBinaryRefusesAnAddressThatIsNotHttp) {
  // The process id keeps test runs at the same time out of each other's directory.
  BinaryRun binary(BILLSTACK_BINARY, std::filesystem::temp_directory_path() /
                                         ("billstack-price-flag-" + std::to_string(getpid())));
  const BinaryRun::Result run = binary.Start("--headless --after 0 --price-url file:///etc/passwd");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--price-url: expected an http or https address"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace bs
