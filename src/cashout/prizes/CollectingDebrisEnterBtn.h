#pragma once

#include <vector>

#include "cashout/screens/EnterBtnBase.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Properties;

// The puzzle collection's entry button of the game screen ("PuzzleEntrance"): a press opens the
// puzzle screen, and every kChangeSeconds the button shows the next of its `sprites`, so the
// cards it advertises take turns. Shown only while the reward layer is open.
class CollectingDebrisEnterBtn : public EnterBtnBase {
 public:
  static constexpr double kChangeSeconds = 10;

  std::vector<SpritePtr> sprites;
  int currentIndex = 0;

  // The base's listener, then a click opens the puzzle screen.
  void AddListener() override;
  // The next picture, after the last the first again.
  void ChangeSprite();

  // Template property: "sprites" (list of sprite paths).
  void Configure(Properties& p);

 protected:
  void Start() override;
};

}  // namespace bs
