#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Properties;
class Slider;
class Toggle;

// The settings panel behind the gear button: music and effect switches and volumes, the
// vibration switch and the language list. Every control writes through the audio player's stored
// settings or the language manager's stored language, so the next start finds them as left.
class SettingsPanel : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/SettingsPanel";

  // Hooks the gear button and the controls; needs the audio player.
  void Init();

  // Opens the panel with the controls showing the current settings.
  void ShowView();
  void CloseView();

  // Template properties: "_open" (the gear button, a node path resolved from this holder once it
  // is in the scene), "_view", "_musicSwitch", "_musicVolume", "_effectSwitch", "_effectVolume",
  // "_shakeSwitch" (node paths in the panel).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  // A volume is stored once the finger leaves its slider, not on every step of the drag.
  void Update() override;

 private:
  void ShowSettings();

  std::string openPath;
  NodeRef _view, musicSwitchNode, musicVolumeNode, effectSwitchNode, effectVolumeNode,
      shakeSwitchNode;
  Toggle* _musicSwitch = nullptr;
  Slider* _musicVolume = nullptr;
  Toggle* _effectSwitch = nullptr;
  Slider* _effectVolume = nullptr;
  Toggle* _shakeSwitch = nullptr;
  bool musicVolumeUnsaved = false;
  bool effectVolumeUnsaved = false;
};

}  // namespace bs
