// Analytics calls: the gate, the parameters each call sends, and the analytics file they make.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "ads/CData.h"
#include "ads/CDataEvenName.h"

namespace bs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// CData::isOK is the gate. Five calls are made while it is shut, spread over LogEvent, LogAdEvent,
// GameBegin and GameEnd, and the names are read once at the end. A queue flushed on opening would
// therefore show up as extra names before C_Start.
TEST(CDataTest, NothingIsSentOrKeptWhileTheGateIsClosed) {
  testing::AnalyticsFixture fixture;
  CData::isOK = false;
  CData::LogEvent(CDataEvenName::C_Init);
  CData::LogEvent("ISO3Country_USA", "n", 1);
  CData::LogAdEvent(CDataEvenName::C_Ad_Rewarded_WillDidShow, "Boost", "Double");
  CData::GameBegin("tap", "1", false);
  CData::GameEnd("tap", "1", 1);
  CData::isOK = true;
  CData::LogEvent(CDataEvenName::C_Start);
  // Lost, not queued: only what came after the gate opened.
  EXPECT_THAT(fixture.TakeNames(), ElementsAre("C_Start"));
}

TEST(CDataTest, EachCallSendsItsParameters) {
  testing::AnalyticsFixture fixture;
  CData::LogEvent("plain");
  CData::LogEvent("text", "p", "value");
  CData::LogEvent("real", "p", 2.5);
  // 2^40 is 1099511627776, too large for 32 bits, so narrowing anywhere on the way would change
  // the value.
  CData::LogEvent("long", "p", std::int64_t{1} << 40);
  // A 32-bit argument is expected back as a 64-bit one, and the sign has to survive the widening.
  CData::LogEvent("int", "p", std::int32_t{-7});
  CData::LogAdEvent(CDataEvenName::C_Ad_Banner_Load_Succed, "Game", "Bottom");
  // The third argument, true here, has no counterpart among the expected parameters:
  // C_Game_Level_Start carries just gameType and levelID.
  CData::GameBegin("tap", "3", true);
  CData::GameEnd("tap", "3", 2);
  using P = std::vector<AnalyticsParameter>;
  const std::vector<std::pair<std::string, P>> expected = {
      {"plain", {}},
      {"text", {{"p", std::string("value")}}},
      {"real", {{"p", 2.5}}},
      {"long", {{"p", std::int64_t{1} << 40}}},
      {"int", {{"p", std::int64_t{-7}}}},
      {"C_Ad_Banner_Load_Succed",
       {{"ad_scenes", std::string("Game")}, {"ad_position", std::string("Bottom")}}},
      {"C_Game_Level_Start", {{"gameType", std::string("tap")}, {"levelID", std::string("3")}}},
      {"C_Game_Level_End",
       {{"gameType", std::string("tap")},
        {"levelID", std::string("3")},
        {"result", std::int64_t{2}}}},
  };
  const std::vector<AnalyticsEvent>& events = fixture.cloud->events();
  // Stops the test on a wrong count, because the loop below indexes both lists with the same i.
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].name, expected[i].first);
    EXPECT_EQ(events[i].parameters, expected[i].second) << events[i].name;
  }
}

TEST(CDataTest, TheAnalyticsFileHoldsTheCallsInOrder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bs-analytics-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the writable buffer of a
  // std::string and not a literal.
  const std::filesystem::path dir = mkdtemp(pattern.data());
  {
    // The inner block ends the fixture's life before remove_all deletes the folder it was given.
    // The file is read while the fixture is still alive, so lines must be on disk by then and not
    // wait for its destruction.
    testing::AnalyticsFixture fixture(testing::AnalyticsFixture::kStart, dir);
    const double start = fixture.clock.UnixSecondsPrecise();
    CData::LogAdEvent(CDataEvenName::C_Ad_Rewarded_WillDidShow, "", "");
    fixture.clock.AddSeconds(0.5);
    CData::LogAdEvent(CDataEvenName::C_Ad_Rewarded_Show_Succed, "", "");
    fixture.clock.AddSeconds(5);
    CData::LogAdEvent(CDataEvenName::C_Ad_Rewarded_Reward, "", "");
    CData::GameEnd("tap", "1", 1);

    std::ifstream file(dir / LocalCloudService::kAnalyticsFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    // Times go through the same JSON number formatting as a parsed file would need, so the texts
    // can be compared exactly. The steps 0.5 and 5 are exact in binary, which keeps start + 5.5
    // equal to the clock's sum. GameEnd shares t2 because the clock does not move after the
    // reward.
    const std::string t0 = nlohmann::json(start).dump();
    const std::string t1 = nlohmann::json(start + 0.5).dump();
    const std::string t2 = nlohmann::json(start + 5.5).dump();
    // Whole lines are compared, so key order counts: time before name, ad_scenes before
    // ad_position. An object that sorts its keys would reverse both pairs and fail here.
    EXPECT_THAT(lines, ElementsAre(R"({"time":)" + t0 +
                                       R"(,"name":"C_Ad_Rewarded_WillDidShow","parameters":)"
                                       R"({"ad_scenes":"","ad_position":""}})",
                                   R"({"time":)" + t1 +
                                       R"(,"name":"C_Ad_Rewarded_Show_Succed","parameters":)"
                                       R"({"ad_scenes":"","ad_position":""}})",
                                   R"({"time":)" + t2 +
                                       R"(,"name":"C_Ad_Rewarded_Reward","parameters":)"
                                       R"({"ad_scenes":"","ad_position":""}})",
                                   R"({"time":)" + t2 +
                                       R"(,"name":"C_Game_Level_End","parameters":)"
                                       R"({"gameType":"tap","levelID":"1","result":1}})"));
  }
  std::filesystem::remove_all(dir);
}

TEST(CDataTest, EventNamesKeepTheirConsoleSpelling) {
  // The text sent differs from the constant's name here, while C_S_PP below matches its own.
  // Deriving names from identifiers would break this one, and correcting "Succed" would break
  // another.
  EXPECT_EQ(CDataEvenName::C_P_PP, "C_P_001");
  EXPECT_EQ(CDataEvenName::C_S_PP, "C_S_PP");
  EXPECT_EQ(CDataEvenName::C_Ad_Rewarded_Load_Succed, "C_Ad_Rewarded_Load_Succed");
  EXPECT_EQ(CDataEvenName::CashOut_Food_Items_Success, "CashOut_Food_Items_Success");
}

}  // namespace
}  // namespace bs
