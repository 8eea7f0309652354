#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "framework/DisplaySettings.h"
#include "game/HeatingModeControl.h"
#include "platform/engine/Image.h"

namespace bs {
namespace {

using gametest::GameScene;
using gametest::GameSceneTest;

// Where the panels of the three lists stand, the stack's scale and the fire's alpha.
struct Look {
  float business, finantial, tapMoney, income, settings, stack, fire;
  bool fireShown;
};

class HeatingModeTest : public GameSceneTest {
 protected:
  void SetUp() override {
    scene = Load();
    heating = scene->game().HeatingModeControl();
    rest = Now();
  }
  Look Now() const {
    const Image* fire = scene->Find("Fire")->GetComponent<Image>();
    return {scene->Find("BusinessEntrance")->localPosition().y,
            scene->Find("FinantialEntrance")->localPosition().y,
            scene->Find("Score/TapMoney")->localPosition().x,
            scene->Find("Score/IncreasePerSecond")->localPosition().x,
            scene->Find("SettingsButton")->localPosition().x,
            scene->Find("TouchControl")->localScale().x,
            fire->color.a,
            fire->node()->activeSelf()};
  }
  // The panels stand `moved` times their slide away from where they rest.
  void ExpectPanels(float moved) const {
    const Look now = Now();
    EXPECT_NEAR(now.business, rest.business - 250 * moved, 0.01f);
    EXPECT_NEAR(now.finantial, rest.finantial - 250 * moved, 0.01f);
    EXPECT_NEAR(now.tapMoney, rest.tapMoney - 300 * moved, 0.01f);
    EXPECT_NEAR(now.income, rest.income + 300 * moved, 0.01f);
    EXPECT_NEAR(now.settings, rest.settings + 300 * moved, 0.01f);
  }

  std::unique_ptr<GameScene> scene;
  HeatingModeControl* heating = nullptr;
  Look rest{};
};

TEST_F(HeatingModeTest, ShowSlidesThePanelsAwayThenGrowsTheStackAndLightsTheFire) {
  EXPECT_FALSE(rest.fireShown);
  heating->ShowHeatingMode();
  EXPECT_TRUE(heating->isShow);
  scene->Run(0.1);
  ExpectPanels(0.1f / 0.2f);  // halfway through a linear 0.2 s slide
  scene->Run(0.15);
  ExpectPanels(1);
  EXPECT_TRUE(Now().fireShown);
  EXPECT_FLOAT_EQ(Now().fire, 0.0f);  // the fire and the stack wait a second
  EXPECT_FLOAT_EQ(Now().stack, 1.0f);
  scene->Run(1.25);
  EXPECT_NEAR(Now().fire, 0.5f, 0.02f);
  EXPECT_GT(Now().stack, 1.0f);
  scene->Run(0.6);
  EXPECT_FLOAT_EQ(Now().fire, 1.0f);
  EXPECT_FLOAT_EQ(Now().stack, 1.2f);
  ExpectPanels(1);
}

TEST_F(HeatingModeTest, CloseFadesTheFireShrinksTheStackAtOnceAndSlidesBackAfterASecond) {
  heating->ShowHeatingMode();
  scene->Run(2.5);
  heating->CloseHeatingMode();
  scene->Run(0.5);
  EXPECT_NEAR(Now().fire, 0.5f, 0.02f);
  EXPECT_LT(Now().stack, 1.2f);
  ExpectPanels(1);  // still away
  EXPECT_TRUE(heating->isShow);
  scene->Run(0.6);
  EXPECT_FALSE(heating->isShow);  // hidden once the fire is out
  EXPECT_FALSE(Now().fireShown);
  EXPECT_FLOAT_EQ(Now().stack, 1.0f);
  scene->Run(0.2);
  ExpectPanels(0);
}

TEST_F(HeatingModeTest, AShowWhileShownAndACloseWhileHiddenAreIgnored) {
  heating->CloseHeatingMode();  // hidden: nothing to close
  scene->Run(1.5);
  ExpectPanels(0);

  heating->ShowHeatingMode();
  scene->Run(0.5);
  heating->ShowHeatingMode();  // already shown: the panels do not slide twice
  scene->Run(2.0);
  ExpectPanels(1);

  heating->CloseHeatingMode();
  scene->Run(0.5);
  heating->ShowHeatingMode();   // the fire is still fading out: it still counts as shown
  heating->CloseHeatingMode();  // and a second close does not slide the panels back twice
  scene->Run(2.0);
  EXPECT_FALSE(heating->isShow);
  EXPECT_FALSE(Now().fireShown);
  ExpectPanels(0);
}

// With reduced motion the look holds still: the fire stands at once at one brightness and goes at
// once, the stack is big or not, and the panels jump at the moments they would have slid.
TEST_F(HeatingModeTest, WithReducedMotionNothingFadesSlidesOrGrows) {
  DisplaySettings::Instance()->SetReducedMotion(true);
  // The settings outlive the scene: the next test starts from a fresh instance.
  struct Forget {
    ~Forget() { DisplaySettings::Des(); }
  } forget;
  heating->ShowHeatingMode();
  scene->Run(1.0 / 60);
  const float still = Now().fire;
  EXPECT_TRUE(Now().fireShown);
  EXPECT_GT(still, 0.5f);
  EXPECT_FLOAT_EQ(Now().stack, 1.2f);
  ExpectPanels(1);
  scene->Run(2.5);
  EXPECT_FLOAT_EQ(Now().fire, still);

  heating->CloseHeatingMode();
  EXPECT_FALSE(heating->isShow);
  EXPECT_FALSE(Now().fireShown);
  EXPECT_FLOAT_EQ(Now().stack, 1.0f);
  scene->Run(0.9);
  ExpectPanels(1);  // they wait their second, as with motion
  scene->Run(0.2);
  ExpectPanels(0);
}

}  // namespace
}  // namespace bs
