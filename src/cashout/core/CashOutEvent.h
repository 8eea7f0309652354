#pragma once

#include <string_view>

namespace bs {

// Reward event names raised by the reward layer's own features and by the test panel. Each
// constant equals its text, except AwardMarqueePP, which is the day missions' "FixTaskPP".
struct CashOutEvent {
  CashOutEvent() = delete;

  // Features.
  static constexpr std::string_view SignPP = "SignPP";              // daily sign-in, PayPal
  static constexpr std::string_view OnlineAM = "OnlineAM";          // online time; outlet stages
  static constexpr std::string_view PuzzlePP1 = "PuzzlePP1";        // prize spin on PayPal
  static constexpr std::string_view PuzzleAM1 = "PuzzleAM1";        // prize spin on Amazon
  static constexpr std::string_view PuzzleiP1 = "PuzzleiP1";        // prize spin on a prize
  static constexpr std::string_view BubblePP = "BubblePP";          // prize bubble of kind 0
  static constexpr std::string_view BubbleAM = "BubbleAM";          // prize bubble of kind 1
  static constexpr std::string_view MasterCardiP = "MasterCardiP";  // any other prize bubble
  static constexpr std::string_view AwardMarqueePP = "FixTaskPP";   // PayPal day missions
  static constexpr std::string_view AwardMarqueeBTC = "AwardMarqueeBTC";  // BTC day missions

  // Test panel and test operations (PP PayPal, AM Amazon, DA Diamond, ip/iP iPhone12, BT BTC).
  static constexpr std::string_view TestPP = "TestPP";
  static constexpr std::string_view TestAM = "TestAM";
  static constexpr std::string_view TestDA = "TestDA";
  static constexpr std::string_view Testip = "Testip";
  static constexpr std::string_view TestBT = "TestBT";
  static constexpr std::string_view DigBT = "DigBT";
  static constexpr std::string_view DailyDA = "DailyDA";
  static constexpr std::string_view iP1 = "iP1";

  // Known to the service, raised by nothing in the game.
  static constexpr std::string_view GiftPP = "GiftPP";
  static constexpr std::string_view GiftAM = "GiftAM";
};

}  // namespace bs
