#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

class Button;
class Dropdown;
class Input;
class Node;

// The desktop keys, read from the world's Input so the window, scripts and tests share them:
// - Space swipes the banknote stack once, as a finger would: a press on the stack, a drag up far
//   enough to complete the swipe, a release, one frame each. Presses of Space that arrive while a
//   swipe runs wait their turn. Nothing happens (and nothing is kept for later) while the stack
//   is covered (a panel is open), while the mouse holds the pointer, or while a text field has
//   the keyboard.
// - Escape closes the top-most open panel or window by pressing its close button: the active,
//   interactable Button with a close button's name (IsCloseName) that nothing covers, the last
//   one in tree order when several are uncovered. Escape ends no edit of its own: closing the
//   window takes its fields' focus with it.
// - M switches mute all on or off (the music and effect switches keep their values) and says so
//   in a toast; not while a text field has the keyboard, where it is a typed letter.
class KeyboardShortcuts : public Component {
 public:
  // The node the game's swipe control sits on.
  static constexpr const char* kStackName = "TouchControl";
  // How far up the keyboard drags; more than the distance that completes a swipe.
  static constexpr float kSwipeDrag = 80.0f;
  // Frames from the key's frame to the release: the key, the press, the drag, the release.
  static constexpr int kSwipeFrames = 4;

  // The close button Escape would press now, or nullptr.
  Button* TopMostClose() const;
  // The open list of a dropdown, which Escape folds before it closes anything, or nullptr.
  Dropdown* OpenList() const;
  // Whether a button of this name closes its panel: the name ends in "Close", optionally
  // followed by "Button" or "Btn" ("SafeBoxClose", "EmailCloseButton"), or it is "close" with
  // such an ending ("closeButton"). The capital C marks a word, so "Enclose" is no close button.
  static bool IsCloseName(std::string_view name);

 protected:
  void Update() override;

 private:
  enum class Step { Idle, Pressed, Dragged };

  void ToggleMuteAll();
  // The centre of the stack when a press there would land on it.
  bool StackPoint(Input& input, Vec2& at) const;

  Step step_ = Step::Idle;
  Vec2 at_{};
  int queued_ = 0;
};

}  // namespace bs
