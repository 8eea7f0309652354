/*
 * Checks the names of the reward events against the service data shipped with the game. A table
 * pairs event names with wallets, and one test reads the JSON file under the source directory,
 * looks up each name and compares the wallet and the visibility of its rule. The table is kept by
 * hand, so a new event is covered only once it has a row here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/CashOutEvent.h"
#include "cashout/core/CashOutEventConfig.h"

namespace bs {
namespace {

// Every reward event the game raises, with the wallet it pays into.
struct RaisedEvent {
  // Both members are views, so the text behind them has to outlive the table, as constants and
  // literals do.
  std::string_view name;
  std::string_view currency;
};
const std::vector<RaisedEvent> kRaised = {
    {CashOutEventConfig::SwipePP, "PayPal"},
    {CashOutEventConfig::SwipeAM, "Amazon"},
    {CashOutEventConfig::FixPP, "PayPal"},
    {CashOutEventConfig::FixAM, "Amazon"},
    {CashOutEventConfig::FreePP, "PayPal"},
    {CashOutEventConfig::FreeAM, "Amazon"},
    {CashOutEventConfig::BuffAM, "Amazon"},
    {CashOutEventConfig::FinPP, "PayPal"},
    {CashOutEventConfig::FinAM, "Amazon"},
    {CashOutEventConfig::WheelAM, "Amazon"},
    {CashOutEventConfig::IncreasePP, "PayPal"},
    {CashOutEvent::SignPP, "PayPal"},
    {CashOutEvent::OnlineAM, "Amazon"},
    {CashOutEvent::PuzzlePP1, "PayPal"},
    {CashOutEvent::PuzzleAM1, "Amazon"},
    {CashOutEvent::PuzzleiP1, "iPhone12"},
    {CashOutEvent::BubblePP, "PayPal"},
    {CashOutEvent::BubbleAM, "Amazon"},
    {CashOutEvent::MasterCardiP, "iPhone12"},
    {CashOutEvent::AwardMarqueePP, "PayPal"},
    {CashOutEvent::AwardMarqueeBTC, "BTC"},
    {CashOutEvent::TestPP, "PayPal"},
    {CashOutEvent::TestAM, "Amazon"},
    {CashOutEvent::TestDA, "Diamond"},
    {CashOutEvent::Testip, "iPhone12"},
    {CashOutEvent::TestBT, "BTC"},
    {CashOutEvent::DigBT, "BTC"},
    {CashOutEvent::DailyDA, "Diamond"},
    {CashOutEvent::iP1, "iPhone12"},
};

TEST(CashOutEventTest, TheDayMissionsOfPayPalRaiseFixTaskPP) {
  // The constant's name and its text differ, and the text is what the service data is searched
  // for.
  EXPECT_EQ(CashOutEvent::AwardMarqueePP, "FixTaskPP");
}

// A raised event without a rule in the shipped service data would never show
// its reward.
TEST(CashOutEventTest,
     TheShippedServiceDataHasARuleForEveryRaisedEventInItsWallet) {
  std::ifstream file(BILLSTACK_SOURCE_DIR
                     "/assets/config/CashRewardService.json");
  ASSERT_TRUE(file);
  const nlohmann::json data = nlohmann::json::parse(file);
  const nlohmann::json &events = data.at("events");
  for (const RaisedEvent &e : kRaised) {
    SCOPED_TRACE(std::string(e.name));
    const auto rule = events.find(std::string(e.name));
    // A missing rule stops the test here, before the end iterator is read through.
    ASSERT_NE(rule, events.end());
    // A rule without a currency fails this comparison, while one without a show member passes the
    // next, because its default is true.
    EXPECT_EQ(rule->value("currency", ""), e.currency);
    EXPECT_TRUE(rule->value("show", true));
  }
}

} // namespace
} // namespace bs
