// The bitcoin wallet as a player meets it in the game binary: the wallet button of the top band,
// the screen's dollar line from a price service at --price-url that goes down and comes back,
// and the first order requested through the address form.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// A price feed on a fixed loopback port that can be stopped (connections refused) and started
// again on the same port.
class PriceFeed {
 public:
  ~PriceFeed() { Stop(); }
  void Start(int port = 0) {
    server_ = std::make_unique<httplib::Server>();
    server_->Get("/v2/assets/bitcoin/markets", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"data":[{"exchangeId":"a"},{"priceUsd":"40000"}]})", "application/json");
    });
    if (port == 0) {
      port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
      ASSERT_TRUE(server_->bind_to_port("127.0.0.1", port));
      port_ = port;
    }
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }
  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// The shipped reward data with a BTC wallet that starts at `balance`.
fs::path RewardsWithBitcoin(const BinaryRun& run, const std::string& balance) {
  std::ifstream in(fs::path(BILLSTACK_SOURCE_DIR) / "assets/config/CashRewardService.json");
  nlohmann::json data = nlohmann::json::parse(in);
  for (nlohmann::json& currency : data["currencies"])
    if (currency["name"] == "BTC") currency["start_balance"] = balance;
  const fs::path file = run.dir() / "rewards.json";
  std::ofstream(file) << data.dump();
  return file;
}

fs::path RunDir(const std::string& name) {
  return fs::temp_directory_path() / ("billstack-" + name + "-" + std::to_string(getpid()));
}

// The dollar line of the window (real time, SDL's offscreen driver) read as it is printed, the
// feed stopped after the first reading and started again after the second: the line shows the
// price, then " ≈ 0 USD" on the next show, then the price again from the retry, which comes
// within 4 s of the feed's return.
TEST(BTCWalletRunTest, TheDollarLineFollowsAPriceServiceThatGoesDownAndComesBack) {
  BinaryRun run(BILLSTACK_BINARY, RunDir("btc-price"));
  const fs::path rewards = RewardsWithBitcoin(run, "0.00012345");
  PriceFeed feed;
  feed.Start();
  const fs::path script = run.WriteScript(
      "wait 1.5\n"
      "tap //BTCWallet\n"
      "wait 1\n"
      "print text //BTCAmountText\n"
      "print text //BTCUsdText\n"
      "wait 1\n"
      "tap //BTCCloseButton\n"
      "wait 0.6\n"
      "tap //BTCWallet\n"
      "wait 1\n"
      "print text //BTCUsdText\n"
      "wait 4\n"
      "print text //BTCUsdText\n");
  const std::string command =
      "cd " + BinaryRun::Quote(BILLSTACK_SOURCE_DIR) + " && SDL_VIDEODRIVER=offscreen " +
      BinaryRun::Quote(BILLSTACK_BINARY) + " --data-dir " +
      BinaryRun::Quote((run.dir() / "data").string()) + " --seed 3 --reward-data " +
      BinaryRun::Quote(rewards.string()) + " --price-url " + BinaryRun::Quote(feed.Url()) +
      " --script " + BinaryRun::Quote(script.string()) + " 2>/dev/null";
  FILE* game = popen(command.c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::vector<std::string> lines;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), game)) {
    std::string line(buffer.data());
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
    if (lines.size() == 2) feed.Stop();
    if (lines.size() == 3) feed.Start(feed.port());
  }
  const int status = pclose(game);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "//BTCAmountText = 0.00012345",
                       "//BTCUsdText = ≈4.94USD",
                       "//BTCUsdText =  ≈ 0 USD",
                       "//BTCUsdText = ≈4.94USD",
                   }));
}

// The first BTC order with no address stored: the request opens the address form, an empty
// confirmation shows the error, "no" goes back with the typed address kept, "yes" stores it and
// the order enters stage One; the service took the order's amount, and a restart finds both.
TEST(BTCWalletRunTest, TheFirstOrderGoesThroughTheAddressFormAndItsConfirmation) {
  BinaryRun run(BILLSTACK_BINARY, RunDir("btc-order"));
  const fs::path rewards = RewardsWithBitcoin(run, "0.0015");
  const fs::path script = run.WriteScript(
      "wait 1.5\n"
      "print text //BTCWallet/Amount\n"
      "tap //BTCWallet\n"
      "wait 1\n"
      "tap //RequestButton\n"
      "wait 1\n"
      "tap //BTCConfirmButton\n"
      "print active //BTCErrorMark\n"
      "tap //BTCAddressInput\n"
      "type bc1qplayer0ne\n"
      "key enter\n"
      "print active //BTCErrorMark\n"
      "print text //BTCAccountText\n"
      "tap //BTCNoButton\n"
      "print active //BTCConfirmButton\n"
      "print text //BTCAddressInput/Text\n"
      "print pref BTCData_CashOutEmail\n"
      "tap //BTCConfirmButton\n"
      "tap //BTCYesButton\n"
      "wait 1\n"
      "print active //BTCEmailView\n"
      "print pref BTCData_CashOutEmail\n"
      "print pref BTCBTC_0.001Data_CashOutStageIndex\n"
      "print text //BTCAmountText\n");
  const BinaryRun::Result r =
      run.Start("--headless --seed 3 --reward-data " + BinaryRun::Quote(rewards.string()) +
                " --script " + BinaryRun::Quote(script.string()));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(BinaryRun::Lines(r.out), (std::vector<std::string>{
                                         "//BTCWallet/Amount = 0.00150000",
                                         "//BTCErrorMark = true",
                                         "//BTCErrorMark = false",
                                         "//BTCAccountText = bc1qplayer0ne",
                                         "//BTCConfirmButton = true",
                                         "//BTCAddressInput/Text = bc1qplayer0ne",
                                         "BTCData_CashOutEmail = string ",
                                         "//BTCEmailView = false",
                                         "BTCData_CashOutEmail = string bc1qplayer0ne",
                                         "BTCBTC_0.001Data_CashOutStageIndex = int 1",
                                         "//BTCAmountText = 0.00050000",
                                     }));
  EXPECT_NEAR(run.StoredBalance("BTC", rewards), 0.0005, 1e-9);

  const BinaryRun::Result again = run.Start(
      "--headless --seed 3 --reward-data " + BinaryRun::Quote(rewards.string()) + " --script " +
      BinaryRun::Quote(run.WriteScript(std::string(BinaryRun::kNoOutletAnnouncement) +
                                           "wait 1.5\ntap //BTCWallet\nwait 1\n"
                                       "print active //BTCCashOutItems/CurrencyBtn/One\n"
                                       "print text //BTCWallet/Amount\n",
                                       "again.script")
                           .string()));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(BinaryRun::Lines(again.out), (std::vector<std::string>{
                                             "//BTCCashOutItems/CurrencyBtn/One = true",
                                             "//BTCWallet/Amount = 0.00050000",
                                         }));
}

// The wallet button belongs to the reward layer: there while it is open, hidden for a run
// without it.
TEST(BTCWalletRunTest, TheWalletButtonShowsOnlyWithTheRewardLayer) {
  const struct {
    const char* service;
    const char* shown;
  } cases[] = {{"open", "//BTCWallet = true"}, {"closed", "//BTCWallet = false"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.service);
    BinaryRun run(BILLSTACK_BINARY, RunDir(std::string("btc-wallet-") + c.service));
    const BinaryRun::Result r =
        run.Start(std::string("--headless --reward-service ") + c.service + " --script " +
                  BinaryRun::Quote(run.WriteScript("wait 2\nprint active //BTCWallet\n").string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(BinaryRun::Lines(r.out), std::vector<std::string>{c.shown});
  }
}

}  // namespace
}  // namespace bs
