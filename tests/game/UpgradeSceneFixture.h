#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameSceneFixture.h"
#include "framework/LanguageTool.h"
#include "game/PlayerBusinessData.h"
#include "game/PlayerFinantialData.h"
#include "game/ReadingData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/store/PreferenceStore.h"

namespace bs::gametest {

// The game scene with both upgrade panels, built the way the game root builds them (taken from
// the scene when the game root already made them).
struct UpgradeSceneTest : GameSceneTest {
  // Each test is a fresh process: its first localiser chooses the start language.
  UpgradeSceneTest() { LanguageTool::IsLanguageToolBool = false; }

  void LoadScene() {
    scene = Load();
    business = Panel<PlayerBusinessData>();
    financial = Panel<PlayerFinantialData>();
    ASSERT_NE(business, nullptr);
    ASSERT_NE(financial, nullptr);
  }

  template <class T>
  T* Panel() {
    if (!scene->root) return nullptr;
    if (T* built = scene->root->GetComponentInChildren<T>(true)) return built;
    Node* holder = Resources::Instantiate(T::Template, scene->root);
    if (!holder) {
      ADD_FAILURE() << Resources::LastError();
      return nullptr;
    }
    T* panel = holder->GetComponent<T>();
    if (panel) panel->Init();
    return panel;
  }

  // The balance, without the digit row's animation getting in the way of the figures.
  void SetBalance(std::string_view amount) { scene->score().ScoreNum(std::string(amount)); }
  const std::string& Balance() const { return scene->score().ScoreNum(); }

  // Diagnostic lines of the two panels (other parts of the scene may report their own).
  std::vector<std::string> PanelLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : log.lines)
      if (line.find("PlayerBusinessData") != std::string::npos ||
          line.find("PlayerFinantialData") != std::string::npos)
        lines.push_back(line);
    return lines;
  }

  static std::string TextOf(const Text* text) { return text ? text->text : "<no text>"; }
  static bool Locked(const UpgradeRow& row) { return row.lock.Get()->activeSelf(); }

  // A tap with the pointer at the centre of a node (canvas and world units are the same here).
  void Tap(const Node* node) {
    const Vec3 at = node->WorldPosition();
    scene->Press({at.x, at.y});
    scene->Release({at.x, at.y});
  }

  std::unique_ptr<GameScene> scene;
  PlayerBusinessData* business = nullptr;
  PlayerFinantialData* financial = nullptr;
};

}  // namespace bs::gametest
