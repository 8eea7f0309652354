// The local cloud service: the analytics file, remote values over defaults, push registration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CloudTestSupport.h"
#include "platform/cloud/LocalCloudService.h"

namespace bs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Each test gets its own directory and a clock that it moves by hand. Services from Make share
// both, so a second one behaves like a later run of the game over the same files.
class LocalCloudServiceTest : public ::testing::Test {
 protected:
  // The clock lambda reads the fixture's now at each call, so a change to now also reaches
  // services that already exist.
  LocalCloudService Make(bool available = true) {
    return LocalCloudService({dir.path, available, [this] { return now; }});
  }
  // Registers the game's four defaults, fetches and activates; returns the fetch outcome.
  CloudTask FetchAndActivate(LocalCloudService& cloud) {
    cloud.SetDefaults({{"level", std::int64_t{2}}, {"between", std::int64_t{5}}, {"random", 0.9}},
                      nullptr);
    CloudTask fetched;
    // The callback stores into a local variable, which works because Fetch answers before it
    // returns; the status check below depends on that too.
    cloud.Fetch(0, [&](const CloudTask& task) { fetched = task; });
    // After a failed fetch nothing is activated, so the getters go on giving the defaults.
    if (cloud.FetchInfo().lastFetchStatus == LastFetchStatus::Success) cloud.Activate(nullptr);
    return fetched;
  }
  testing::TempDir dir;
  // The quarter second has an exact binary form, and so do the sums with 1.5 and 60, which lets
  // the tests compare the printed times as text.
  double now = 1710504000.25;
};

TEST_F(LocalCloudServiceTest, DependencyCheckAnswersWhatTheSettingSays) {
  for (bool available : {true, false}) {
    std::optional<DependencyStatus> answer;
    // The service is a temporary that is gone after this statement, so the answer has to come
    // during the call; the optional tells no answer from a negative one.
    Make(available).CheckDependencies([&](DependencyStatus status) { answer = status; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer,
              available ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
  }
}

TEST_F(LocalCloudServiceTest, EventsAreAppendedOneJsonObjectPerLineInOrder) {
  {
    // The enclosing block ends this service before the second one opens the same file.
    LocalCloudService first = Make();
    first.LogEvent("C_Init");
    now += 1.5;
    first.LogEvent("C_Ad_Rewarded_WillDidShow",
                   {{"ad_scenes", std::string("Boost")}, {"ad_position", std::string("Double")}});
  }
  // A second run appends to the same file.
  now += 60;
  LocalCloudService second = Make();
  second.LogEvent("C_Game_Level_End",
                  {{"gameType", std::string("tap")}, {"result", std::int64_t{3}}, {"ratio", 0.5}});
  const std::vector<std::string> lines = dir.Lines(LocalCloudService::kAnalyticsFile);
  // The times follow the clock: 1.5 s after the first event gives 001.75, and another 60 s gives
  // 061.75. An event without parameters still writes an empty object, and parameters keep the
  // order in which they were passed.
  EXPECT_THAT(lines, ElementsAre(R"({"time":1710504000.25,"name":"C_Init","parameters":{}})",
                                 R"({"time":1710504001.75,"name":"C_Ad_Rewarded_WillDidShow",)"
                                 R"("parameters":{"ad_scenes":"Boost","ad_position":"Double"}})",
                                 R"({"time":1710504061.75,"name":"C_Game_Level_End",)"
                                 R"("parameters":{"gameType":"tap","result":3,"ratio":0.5}})"));
  // The run's own events stay in memory too.
  ASSERT_THAT(second.events(), SizeIs(1));
  EXPECT_EQ(second.events()[0].name, "C_Game_Level_End");
}

TEST_F(LocalCloudServiceTest, EventsAreDroppedWhileCollectionIsDisabled) {
  LocalCloudService cloud = Make();
  cloud.SetAnalyticsCollectionEnabled(false);
  cloud.LogEvent("dropped");
  cloud.SetAnalyticsCollectionEnabled(true);
  cloud.LogEvent("kept");
  ASSERT_THAT(cloud.events(), SizeIs(1));
  EXPECT_EQ(cloud.events()[0].name, "kept");
  // The dropped event must be missing from the file as well as from memory, and switching
  // collection on again does not bring it back.
  EXPECT_THAT(dir.Lines(LocalCloudService::kAnalyticsFile), SizeIs(1));
}

TEST_F(LocalCloudServiceTest, TextThatIsNotUtf8IsWrittenAsValidJson) {
  LocalCloudService cloud = Make();
  // The byte 0xFF cannot occur in UTF-8 and comes back as the replacement character, the bytes EF
  // BF BD. The quote and the line break must survive, with the break escaped so that the event
  // still fills a single line.
  cloud.LogEvent("odd", {{"text", std::string("a\xff\"b\n")}});
  const std::vector<std::string> lines = dir.Lines(LocalCloudService::kAnalyticsFile);
  ASSERT_THAT(lines, SizeIs(1));
  // Parsing without exceptions turns bad text into a discarded value, which the next line can
  // report along with the text.
  const nlohmann::json json = nlohmann::json::parse(lines[0], nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << lines[0];
  EXPECT_EQ(json["parameters"]["text"], "a\xEF\xBF\xBD\"b\n");
}

TEST_F(LocalCloudServiceTest, AnUnwritableDirectoryKeepsEventsInMemoryWithOneDiagnostic) {
  // A plain file in the directory's place makes writing fail for any user, whereas a read-only
  // directory would not stop root.
  dir.Write("blocker", "a file where the directory should be");
  // Starts before the service is built, so a diagnostic from its constructor would be counted too.
  testing::LogCapture log;
  LocalCloudService cloud({dir.path / "blocker", true, [this] { return now; }});
  cloud.LogEvent("one");
  cloud.LogEvent("two");
  EXPECT_THAT(cloud.events(), SizeIs(2));
  ASSERT_THAT(log.lines, SizeIs(1));
  EXPECT_THAT(log.lines[0], HasSubstr("analytics.jsonl"));
}

TEST_F(LocalCloudServiceTest, RemoteValuesAreTheDefaultsWithoutAnOverrideFile) {
  LocalCloudService cloud = Make();
  const CloudTask fetched = FetchAndActivate(cloud);
  EXPECT_TRUE(fetched.IsCompleted());
  EXPECT_EQ(cloud.FetchInfo().lastFetchStatus, LastFetchStatus::Success);
  // The fetch time is the clock in whole milliseconds: 1710504000.25 s times 1000.
  EXPECT_EQ(cloud.FetchInfo().fetchTime, 1710504000250);
  EXPECT_EQ(cloud.GetLong("level"), 2);
  EXPECT_EQ(cloud.GetLong("between"), 5);
  EXPECT_DOUBLE_EQ(cloud.GetDouble("random"), 0.9);
  EXPECT_EQ(cloud.GetLong("unknown"), 0);
}

TEST_F(LocalCloudServiceTest, OverrideFileTakesEffectOnlyOnceActivated) {
  dir.Write(LocalCloudService::kRemoteConfigFile, R"({"level": 4, "random": 0.25})");
  LocalCloudService cloud = Make();
  cloud.SetDefaults({{"level", std::int64_t{2}}, {"random", 0.9}}, nullptr);
  cloud.Fetch(0, nullptr);
  // The file's 4 has been fetched but not activated, so the default still answers.
  EXPECT_EQ(cloud.GetLong("level"), 2);
  std::string activated;
  cloud.Activate([&](const CloudTask& task) { activated = task.result; });
  // The task's result is text: "true" when fetched values were put to use, "false" when there was
  // nothing new. The second activation below leaves the values in force as they are.
  EXPECT_EQ(activated, "true");
  EXPECT_EQ(cloud.GetLong("level"), 4);
  EXPECT_DOUBLE_EQ(cloud.GetDouble("random"), 0.25);
  // Nothing new was fetched since.
  cloud.Activate([&](const CloudTask& task) { activated = task.result; });
  EXPECT_EQ(activated, "false");
  EXPECT_EQ(cloud.GetLong("level"), 4);
}

TEST_F(LocalCloudServiceTest, MalformedOverridesFallBackToDefaultsWithOneDiagnosticEach) {
  struct Case {
    const char* name;
    const char* file;
    LastFetchStatus status;
    std::int64_t level;
    double random;
  };
  // A file that cannot be used as a whole fails the fetch and leaves every default alone. A single
  // bad value costs only its own key: "four" leaves level at 2 while random still becomes 0.25,
  // and 4.5 is rejected, not cut down to 4.
  const Case cases[] = {
      {"not JSON", R"({"level": 4,)", LastFetchStatus::Failure, 2, 0.9},
      {"not an object", R"([4, 0.25])", LastFetchStatus::Failure, 2, 0.9},
      {"text value", R"({"level": "four", "random": 0.25})", LastFetchStatus::Success, 2, 0.25},
      {"fraction for a whole number", R"({"level": 4.5})", LastFetchStatus::Success, 2, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(LocalCloudService::kRemoteConfigFile, c.file);
    LocalCloudService cloud = Make();
    // Counts lines from here to the end of the pass, so reading a rejected value through its
    // getter must not log it a second time.
    testing::LogCapture log;
    const CloudTask fetched = FetchAndActivate(cloud);
    EXPECT_EQ(cloud.FetchInfo().lastFetchStatus, c.status);
    EXPECT_EQ(fetched.IsFaulted(), c.status == LastFetchStatus::Failure);
    EXPECT_EQ(cloud.GetLong("level"), c.level);
    EXPECT_DOUBLE_EQ(cloud.GetDouble("random"), c.random);
    EXPECT_THAT(log.lines, SizeIs(1));
  }
}

TEST_F(LocalCloudServiceTest, PushTokenIsMadeOnceAndReachesTheSubscriber) {
  LocalCloudService cloud = Make();
  std::string token;
  cloud.RequestToken([&](const CloudTask& task) {
    EXPECT_TRUE(task.IsCompleted());
    token = task.result;
  });
  EXPECT_THAT(token, ::testing::MatchesRegex("[0-9a-f]{32}"));
  std::string again;
  cloud.RequestToken([&](const CloudTask& task) { again = task.result; });
  EXPECT_EQ(again, token);
  std::string subscribed;
  // The subscriber comes after the token was made and is still told of it, before the call
  // returns.
  cloud.SetTokenReceived([&](const std::string& received) { subscribed = received; });
  EXPECT_EQ(subscribed, token);
  // Another installation gets a token of its own.
  std::string other;
  // This service uses the same directory and still gets a different token, so the token belongs to
  // the service object and is not read back from disk.
  Make().RequestToken([&](const CloudTask& task) { other = task.result; });
  EXPECT_NE(other, token);
}

}  // namespace
}  // namespace bs
