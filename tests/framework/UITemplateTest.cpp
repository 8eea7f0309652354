/*
 * Checks that a panel pops in when activated and that its close button plays a sound, shrinks the
 * panel and then deactivates it. A silent device records the sounds, and frames are run to land
 * inside and after the animations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "ToolkitTestSupport.h"
#include "framework/SingletonRegistry.h"
#include "framework/UITemplate.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/engine/Button.h"

namespace bs {
namespace {

// A hidden panel whose "All" part is animated, optionally with a close button inside it.
class UITemplateTest : public ::testing::Test {
 protected:
  UITemplateTest() {
    auto silent = std::make_unique<SilentAudioDevice>();
    device = silent.get();
    previousDevice = SetAudio(std::move(silent));
  }
  ~UITemplateTest() override {
    // Singletons go while the silent device is still installed. Putting the old device back then
    // frees the silent one, so device must not be used after that.
    SingletonRegistry::TearDownAll();
    SetAudio(std::move(previousDevice));
  }

  Node* MakePanel(bool withClose) {
    Node* panel = game.world->CreateNode("Panel");
    // Hidden before the component is added, so that the first activation finds _all and _colseBtn
    // already set.
    panel->SetActive(false);
    Node* all = panel->CreateChild("All");
    if (withClose) all->CreateChild("Close")->AddComponent<Button>();
    auto* ui = panel->AddComponent<UITemplate>();
    ui->_all = all;
    if (withClose) ui->_colseBtn = all->Find("Close");
    return panel;
  }

  testing::ScopedMemoryPrefs prefs;
  SilentAudioDevice* device = nullptr;
  std::unique_ptr<AudioDevice> previousDevice;
  testing::ToolkitGame game;
};

TEST_F(UITemplateTest, EveryShowingPopsThePanelInFromHalfSize) {
  Node* panel = MakePanel(false);
  Node* all = panel->Find("All");
  // The second pass shows that the pop starts again from 0.5 and not from the 1.0 it ended at.
  for (int showing = 0; showing < 2; ++showing) {
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(all->localScale().x, 0.5f);
    game.Run(0.15);
    EXPECT_GT(all->localScale().x, 0.5f);
    game.Run(0.2);
    EXPECT_FLOAT_EQ(all->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(all->localScale().y, 1.0f);
    panel->SetActive(false);
  }
}

TEST_F(UITemplateTest, TheCloseButtonSoundsShrinksAndThenHidesThePanel) {
  Node* panel = MakePanel(true);
  panel->SetActive(true);
  // Lets the pop-in finish first; hiding then comes between 0.2 and 0.35 seconds after the press.
  game.Run(0.35);
  panel->Find("All/Close")->GetComponent<Button>()->Press();
  EXPECT_EQ(device->effectsPlayed(), std::vector<std::string>{"DL_Btn"});
  game.Run(0.2);
  EXPECT_TRUE(panel->activeSelf()) << "still shrinking";
  game.Run(0.15);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(panel->Find("All")->localScale().x, 0.5f);
}

}  // namespace
}  // namespace bs
