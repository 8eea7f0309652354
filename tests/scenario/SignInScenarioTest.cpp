// The daily sign-in and the online-time rewards as a player meets them through the game binary:
// one start a day on the same data directory, the wall clock set by --now, the amounts the
// reward service decides read off its popups and found again in the wallets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPopupAmount = "//ReceiveView/Bg/CollectAmount = ";

// What one start printed, each popup's amount taken out (in cents, in order) and its line kept
// as "//ReceiveView/Bg/CollectAmount = <amount>", so the rest compares exactly.
struct Printed {
  std::vector<std::string> lines;
  std::vector<long long> amounts;
};

std::string Dollars(long long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "$%lld.%02lld", cents / 100, cents % 100);
  return text;
}

class SignInScenarioTest : public ::testing::Test {
 protected:
  static fs::path Dir() {
    return fs::temp_directory_path() /
           ("billstack-signin-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // One start of the game at local time `now`, running `script` to its end.
  Printed Play(const std::string& now, const std::string& script, const std::string& flags = "") {
    const fs::path file = run.WriteScript(BinaryRun::kNoOutletAnnouncement + script);
    const BinaryRun::Result r =
        run.Start("--headless --seed 3 --now " + BinaryRun::Quote(now) + " " + flags +
                  " --script " + BinaryRun::Quote(file.string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Printed printed;
    std::istringstream in(r.out);
    const std::regex amount(R"(^\+ \$([0-9]+)\.([0-9]{2})$)");
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with(kPopupAmount)) {
        std::smatch m;
        const std::string text = line.substr(std::string(kPopupAmount).size());
        if (std::regex_match(text, m, amount)) {
          printed.amounts.push_back(std::stoll(m[1]) * 100 + std::stoll(m[2]));
          line = std::string(kPopupAmount) + "<amount>";
        }
      }
      printed.lines.push_back(line);
    }
    return printed;
  }
  // The wallet balances a later start finds in the store, in cents.
  std::map<std::string, long long> StoredCents() {
    return {{"PayPal", std::llround(run.StoredBalance("PayPal") * 100)},
            {"Amazon", std::llround(run.StoredBalance("Amazon") * 100)}};
  }

  BinaryRun run{BILLSTACK_BINARY, Dir()};
};

// Opens the screen and takes today's sign-in through its popup.
constexpr const char* kSignIn =
    "wait 1.5\n"
    "print active //SignInBadge\n"
    "tap //SignInEntrance\n"
    "wait 1\n"
    "print active //SignInClaimButton\n"
    "tap //SignInClaimButton\n"
    "wait 1\n"
    "print text //ReceiveView/Bg/CollectAmount\n"
    "tap //ReceiveView/Bg/getButton\n"
    "wait 3\n"
    "print active //SignInClaimButton\n"
    "print pref Data_SignInCount\n";

// Takes the online reward that the online button offers.
constexpr const char* kOnlineClaim =
    "print text //OnlineClaimText\n"
    "tap //OnlineClaimButton\n"
    "wait 1\n"
    "print text //ReceiveView/Bg/CollectAmount\n"
    "tap //ReceiveView/Bg/getButton\n"
    "wait 3\n"
    "print text //OnlineClaimText\n";

TEST_F(SignInScenarioTest, ThreeDaysOfSignInsAndBothEarlyOnlineRewardsLandInTheWallets) {
  // A fresh install's first day: the entrance with its badge, the first sign-in, then the 60 s
  // and 180 s online rewards (the tuning table's first thresholds) as they come due. The online
  // counter starts with the reward layer, a second after the game.
  const Printed day1 =
      Play("2025-03-10 10:00:00",
           std::string("wait 1.5\nprint active //SignInEntrance\n") + kSignIn +
               "print text //OnlineClaimText\n"
               "wait 55\n" +
               kOnlineClaim + "print active //SignInBadge\n" + "wait 118\n" + kOnlineClaim +
               "print pref Data_HadGetOnlineAwardCount\n"
               "print active //SignInBadge\n"
               "key escape\n"
               "wait 1\n"
               "print active //CashOutSignInView\n"
               "print text //PayPalWallet/Amount\n"
               "print text //AmazonWallet/Amount\n");
  ASSERT_EQ(day1.amounts.size(), 3u) << ::testing::PrintToString(day1.lines);
  const long long signIn1 = day1.amounts[0], online1 = day1.amounts[1], online2 = day1.amounts[2];
  EXPECT_EQ(day1.lines, (std::vector<std::string>{
                            "//SignInEntrance = true",
                            "//SignInBadge = true",
                            "//SignInClaimButton = true",
                            "//ReceiveView/Bg/CollectAmount = <amount>",
                            "//SignInClaimButton = false",
                            "Data_SignInCount = int 1",
                            "//OnlineClaimText = 00m52s",
                            "//OnlineClaimText = Claim",
                            "//ReceiveView/Bg/CollectAmount = <amount>",
                            "//OnlineClaimText = 01m53s",
                            "//SignInBadge = false",
                            "//OnlineClaimText = Claim",
                            "//ReceiveView/Bg/CollectAmount = <amount>",
                            "//OnlineClaimText = 01m51s",
                            "Data_HadGetOnlineAwardCount = int 2",
                            "//SignInBadge = false",
                            "//CashOutSignInView = false",
                            "//PayPalWallet/Amount = " + Dollars(signIn1),
                            "//AmazonWallet/Amount = " + Dollars(online1 + online2),
                        }));

  // Later the same day the sign-in is taken: the screen offers no claim and nothing moves.
  const Printed again = Play("2025-03-10 21:30:00",
                             "wait 1.5\n"
                             "print active //SignInBadge\n"
                             "tap //SignInEntrance\n"
                             "wait 1\n"
                             "print active //SignInClaimButton\n"
                             "print active //SignInDay1/Mark/Claimed\n"
                             "print active //SignInDay2/Cover\n"
                             "print pref Data_SignInCount\n");
  EXPECT_EQ(again.lines, (std::vector<std::string>{
                             "//SignInBadge = false",
                             "//SignInClaimButton = false",
                             "//SignInDay1/Mark/Claimed = true",
                             "//SignInDay2/Cover = true",
                             "Data_SignInCount = int 1",
                         }));

  // The next two calendar days, one sign-in each.
  const Printed day2 = Play("2025-03-11 09:15:00", kSignIn);
  const Printed day3 = Play("2025-03-12 23:50:00", std::string(kSignIn) +
                                                       "print active //SignInDay3/Mark/Claimed\n"
                                                       "print active //SignInDay3/Cover\n"
                                                       "print active //SignInDay4/Cover\n"
                                                       "print text //PayPalWallet/Amount\n");
  ASSERT_EQ(day2.amounts.size(), 1u) << ::testing::PrintToString(day2.lines);
  ASSERT_EQ(day3.amounts.size(), 1u) << ::testing::PrintToString(day3.lines);
  const long long paypal = signIn1 + day2.amounts[0] + day3.amounts[0];
  EXPECT_EQ(day2.lines, (std::vector<std::string>{
                            "//SignInBadge = true",
                            "//SignInClaimButton = true",
                            "//ReceiveView/Bg/CollectAmount = <amount>",
                            "//SignInClaimButton = false",
                            "Data_SignInCount = int 2",
                        }));
  EXPECT_EQ(day3.lines, (std::vector<std::string>{
                            "//SignInBadge = true",
                            "//SignInClaimButton = true",
                            "//ReceiveView/Bg/CollectAmount = <amount>",
                            "//SignInClaimButton = false",
                            "Data_SignInCount = int 3",
                            "//SignInDay3/Mark/Claimed = true",
                            "//SignInDay3/Cover = false",
                            "//SignInDay4/Cover = true",
                            "//PayPalWallet/Amount = " + Dollars(paypal),
                        }));

  // The shipped reward data pays 1.00 to 3.00 a sign-in and 0.50 to 1.50 an online reward.
  for (long long cents : {signIn1, day2.amounts[0], day3.amounts[0]}) {
    EXPECT_GE(cents, 100);
    EXPECT_LE(cents, 300);
  }
  for (long long cents : {online1, online2}) {
    EXPECT_GE(cents, 50);
    EXPECT_LE(cents, 150);
  }
  const std::map<std::string, long long> stored = StoredCents();
  EXPECT_EQ(stored.at("PayPal"), paypal);
  EXPECT_EQ(stored.at("Amazon"), online1 + online2);
}

TEST_F(SignInScenarioTest, WithTheServiceClosedTheEntranceStaysHidden) {
  const Printed closed = Play("2025-03-10 10:00:00",
                              "wait 3\n"
                              "print active //SignInEntrance\n"
                              "print pref Data_SignInCount\n",
                              "--reward-service closed");
  EXPECT_EQ(closed.lines,
            (std::vector<std::string>{"//SignInEntrance = false", "Data_SignInCount = none"}));
}

}  // namespace
}  // namespace bs
