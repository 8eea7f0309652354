#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace bs {

class Button;
class Image;
class Properties;

// What a game tab reports when it is pressed: its group.
using DiamondChooseGameItemButtonEvent = std::function<void(int)>;

// One game tab of the Diamond screen (template "Diamond/DiamondChooseGameItem"): the game's
// picture; the selected tab shows its outline and stands larger.
class DiamondChooseGameItem : public Component {
 public:
  static constexpr float kSelectedScale = 1.2f;
  static constexpr double kScaleSeconds = 0.3;

  int index = 0;
  Button* button = nullptr;
  Image* image = nullptr;
  Node* outline = nullptr;

  // The tab of group i: its picture "G<i>/Game"; a press reports i to `callback`, then selects.
  void Init(int i, DiamondChooseGameItemButtonEvent diamondChooseGameItemButtonEvent);
  // Acts as if the tab were pressed.
  void Click();
  // The selected look: the outline, grown to 1.2 over 0.3 s.
  void ClickEvent();
  // Back to the plain look over 0.3 s.
  void CloseOutline();

  // Template properties: "button", "image", "outline" (node paths from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  // Resolves the parts and hooks the press once: Init can come before the tab is awake.
  void Bind();
  void ScaleTo(float scale);

  bool bound_ = false;
  DiamondChooseGameItemButtonEvent onPressed_;
  TweenPtr scaling_;
  NodeRef buttonRef_, imageRef_, outlineRef_;
};

}  // namespace bs
