#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Button;
class Image;
class Properties;
class Selectable;
class Slider;
class Toggle;

// The settings panel behind the gear button: mute all, music and effect switches and volumes,
// the vibration switch, the language list, the number format and reduced motion. Every control
// writes through the audio player's stored settings, the language manager's stored language or
// the display settings, so the next start finds them as left.
//
// The keyboard reaches every control of the open panel: Tab or Down moves the focus ring to the
// next control, Up to the previous one (top to bottom, then left to right, so controls added to
// the frame join in where they stand); Enter or Space presses a button, flips a switch or opens
// the language list; Left and Right move a volume by a tenth, step through the languages and
// pick letters or scientific on the number format.
class SettingsPanel : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/SettingsPanel";
  static constexpr float kVolumeStep = 0.1f;

  // Hooks the gear button and the controls; needs the audio player.
  void Init();

  // Opens the panel with the controls showing the current settings.
  void ShowView();
  void CloseView();

  // The control the keyboard focus is on, or nullptr while the ring is hidden.
  Selectable* FocusedControl() const;

  // Template properties: "_open" (the gear button, a node path resolved from this holder once it
  // is in the scene), "_view", "_musicSwitch", "_musicVolume", "_effectSwitch", "_effectVolume",
  // "_shakeSwitch", "_muteAllButton", "_muteAllIcon" (an Image), "_numberFormatToggle" (on:
  // scientific), "_lettersKnob" (shown while letters are chosen), "_reducedMotionToggle",
  // "_controls" (the node whose children the keyboard walks), "_focusRing" (node paths in the
  // panel); "_soundSprite", "_mutedSprite" (sprite paths: the mute button's two faces).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  // A volume is stored once the finger leaves its slider, not on every step of the drag; the
  // keys of the open panel.
  void Update() override;

 private:
  void ShowSettings();
  void ShowMuteAll(bool muted);
  void ShowNumberFormat(bool scientific);
  // The pressable controls of the frame in reading order.
  std::vector<Selectable*> Controls() const;
  void MoveFocus(int step);
  void PlaceFocusRing();
  void PressFocused();
  void AdjustFocused(int step);
  void KeyboardStep();

  std::string openPath;
  NodeRef _view, musicSwitchNode, musicVolumeNode, effectSwitchNode, effectVolumeNode,
      shakeSwitchNode, muteAllNode, muteAllIconNode, numberFormatNode, lettersKnob,
      reducedMotionNode, controlsNode, focusRing;
  SpritePtr soundSprite, mutedSprite;
  Toggle* _musicSwitch = nullptr;
  Slider* _musicVolume = nullptr;
  Toggle* _effectSwitch = nullptr;
  Slider* _effectVolume = nullptr;
  Toggle* _shakeSwitch = nullptr;
  Button* _muteAllButton = nullptr;
  Image* _muteAllIcon = nullptr;
  Toggle* _numberFormatToggle = nullptr;
  Toggle* _reducedMotionToggle = nullptr;
  NodeRef focused;
  bool musicVolumeUnsaved = false;
  bool effectVolumeUnsaved = false;
};

}  // namespace bs
