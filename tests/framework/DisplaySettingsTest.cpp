#include <gtest/gtest.h>

#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/DisplaySettings.h"
#include "framework/SingletonRegistry.h"

namespace bs {
namespace {

class DisplaySettingsTest : public ::testing::Test {
 protected:
  ~DisplaySettingsTest() override { SingletonRegistry::TearDownAll(); }
  // The settings as a new start would read them from the store.
  DisplaySettings& Restarted() {
    SingletonRegistry::TearDownAll();
    return *DisplaySettings::Instance();
  }

  testing::ScopedMemoryPrefs prefs;
  testing::FrameworkLog log;
};

TEST_F(DisplaySettingsTest, AFirstStartHasLettersAndMotionAndStoresNothing) {
  EXPECT_EQ(DisplaySettings::CurrentNumberFormat(), NumberFormat::Letters);
  EXPECT_FALSE(DisplaySettings::ReducedMotion());
  EXPECT_TRUE(Prefs().Entries().empty());
}

TEST_F(DisplaySettingsTest, EachChoiceIsStoredAtOnceToldOnceAndFoundAfterARestart) {
  DisplaySettings& settings = *DisplaySettings::Instance();
  int told = 0;
  settings.onChanged.AddListener([&] { ++told; });
  settings.SetNumberFormat(NumberFormat::Scientific);
  EXPECT_EQ(Prefs().GetInt("Settings_NumberFormat", -1), 1);
  settings.SetReducedMotion(true);
  EXPECT_EQ(Prefs().GetInt("Settings_ReducedMotion", -1), 1);
  settings.SetReducedMotion(true);  // no change: no second word to the listeners
  EXPECT_EQ(told, 2);

  DisplaySettings& again = Restarted();
  EXPECT_EQ(again.numberFormat(), NumberFormat::Scientific);
  EXPECT_TRUE(again.reducedMotion());
  again.SetNumberFormat(NumberFormat::Letters);
  again.SetReducedMotion(false);
  EXPECT_EQ(Restarted().numberFormat(), NumberFormat::Letters);
  EXPECT_FALSE(DisplaySettings::ReducedMotion());
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

// A stored value that is no choice (another number, another type) reads as the default with one
// warning each, and stays until the player picks again.
TEST_F(DisplaySettingsTest, AStoredValueThatIsNoChoiceReadsAsTheDefault) {
  const PrefValue broken[] = {std::int32_t{2}, std::int32_t{-1}, std::string("1"), 1.0f};
  for (const PrefValue& value : broken) {
    Prefs().Set("Settings_NumberFormat", value);
    Prefs().Set("Settings_ReducedMotion", value);
    log.entries.clear();
    DisplaySettings& settings = Restarted();
    EXPECT_EQ(settings.numberFormat(), NumberFormat::Letters) << PrefValueText(value);
    EXPECT_FALSE(settings.reducedMotion()) << PrefValueText(value);
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 2u) << PrefValueText(value);
    EXPECT_EQ(Prefs().Get("Settings_NumberFormat"), value);
  }
}

}  // namespace
}  // namespace bs
