#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bs {

class GameHost;
class Node;
class SimulatedAdSdk;

// The three upgrade lines, in the order the report lists them.
enum class Catalogue { Business = 0, Financial = 1, Treasure = 2 };
inline constexpr int kCatalogues = 3;
const char* CatalogueName(Catalogue catalogue);

inline constexpr std::array<const char*, 5> kWallets = {"PayPal", "Amazon", "BTC", "Diamond",
                                                        "iPhone12"};

// One row of timeline.csv: the game as it stands at a moment of game time.
struct TimelineRow {
  double seconds = 0;
  std::string balance, tapMoney, income;
  std::array<int, kCatalogues> levels{};  // levels bought per catalogue, all rows together
  std::array<double, kWallets.size()> wallets{};
  std::string safeBox;  // the safe box's content
  int popups = 0;       // seen so far
  int ads = 0;          // rewarded videos watched so far
};

// One row of events.csv.
struct SimEvent {
  double seconds = 0;
  std::string kind;  // purchase, unlock, popup, ad, wheel, collect, boost, stuck
  std::string catalogue;
  int index = -1;
  std::string name;
  int level = 0;
  std::string price;  // what the purchase cost
  std::string balance;
};

// What a run saw, gathered while it plays: the timeline, the events, and the counters the bot
// and the frame loop report. It reads the game through the game root (levels, amounts) and the
// reward layer's door (wallets); it changes nothing.
class SimRecord {
 public:
  static constexpr double kSampleSeconds = 10;

  explicit SimRecord(GameHost& host) : host_(host) {}

  // After every frame: counts the rewarded videos as their overlay appears, and samples the
  // timeline every kSampleSeconds of game time.
  void AfterFrame(long frame, SimulatedAdSdk& ads);
  // Compares levels and locks with the last look and records each purchase and unlock since.
  void LookAtUpgrades(long frame);
  void Popup(long frame, const std::string& what);
  void Event(long frame, std::string kind, std::string name);
  // The last row, taken at the run's end whatever the sampling phase.
  void Finish(long frame);

  const std::vector<TimelineRow>& timeline() const { return timeline_; }
  const std::vector<SimEvent>& events() const { return events_; }
  int popups() const { return popups_; }
  int ads() const { return ads_; }

  static double Seconds(long frame);

 private:
  TimelineRow Sample(long frame) const;

  GameHost& host_;
  std::vector<TimelineRow> timeline_;
  std::vector<SimEvent> events_;
  int popups_ = 0;
  int ads_ = 0;
  bool adShowing_ = false;
  bool upgradesSeen_ = false;
  std::array<std::map<int, int>, kCatalogues> levels_;
  std::array<std::map<int, bool>, kCatalogues> locked_;
};

}  // namespace bs
