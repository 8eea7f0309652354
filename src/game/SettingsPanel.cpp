#include "game/SettingsPanel.h"

#include "framework/MusicUtil.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Toggle.h"

namespace bs {

BS_REGISTER_COMPONENT(SettingsPanel)

namespace {

template <class T>
T* ComponentAt(const NodeRef& ref) {
  Node* node = ref.Get();
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void SettingsPanel::Configure(Properties& p) {
  p.Get("_open", openPath);
  p.Get("_view", _view);
  p.Get("_musicSwitch", musicSwitchNode);
  p.Get("_musicVolume", musicVolumeNode);
  p.Get("_effectSwitch", effectSwitchNode);
  p.Get("_effectVolume", effectVolumeNode);
  p.Get("_shakeSwitch", shakeSwitchNode);
}

void SettingsPanel::Awake() {
  _musicSwitch = ComponentAt<Toggle>(musicSwitchNode);
  _musicVolume = ComponentAt<Slider>(musicVolumeNode);
  _effectSwitch = ComponentAt<Toggle>(effectSwitchNode);
  _effectVolume = ComponentAt<Slider>(effectVolumeNode);
  _shakeSwitch = ComponentAt<Toggle>(shakeSwitchNode);
}

void SettingsPanel::Init() {
  if (!_musicSwitch || !_musicVolume || !_effectSwitch || !_effectVolume || !_shakeSwitch) {
    Log::Error("SettingsPanel: the template lacks a switch or a volume; the panel stays shut");
    return;
  }

  Node* open = openPath.empty() ? nullptr : ResolveNodePath(node(), openPath);
  if (Button* gear = open ? open->GetComponent<Button>() : nullptr)
    gear->onClick.AddListener([this] { ShowView(); }, Life());
  else
    Log::Error("SettingsPanel: no gear button at " + openPath);

  _musicSwitch->onValueChanged.AddListener(
      [](bool on) {
        if (MusicUtil* music = MusicUtil::Instance()) music->SetBgMusicSwitch(on);
      },
      Life());
  _effectSwitch->onValueChanged.AddListener(
      [](bool on) {
        if (MusicUtil* music = MusicUtil::Instance()) music->SetEffectMusicSwitch(on);
      },
      Life());
  _shakeSwitch->onValueChanged.AddListener(
      [](bool on) {
        if (MusicUtil* music = MusicUtil::Instance()) music->SetShakeSwitch(on);
      },
      Life());
  _musicVolume->onValueChanged.AddListener(
      [this](float value) {
        if (MusicUtil* music = MusicUtil::Instance()) music->SetBgMusicValue(value, false);
        musicVolumeUnsaved = true;
      },
      Life());
  _effectVolume->onValueChanged.AddListener(
      [this](float value) {
        if (MusicUtil* music = MusicUtil::Instance()) music->SetEffectMusicValue(value, false);
        effectVolumeUnsaved = true;
      },
      Life());
}

void SettingsPanel::Update() {
  MusicUtil* music = MusicUtil::Instance();
  if (!music) return;
  if (musicVolumeUnsaved && _musicVolume && !_musicVolume->isPressed()) {
    music->SetBgMusicValue(_musicVolume->value(), true);
    musicVolumeUnsaved = false;
  }
  if (effectVolumeUnsaved && _effectVolume && !_effectVolume->isPressed()) {
    music->SetEffectMusicValue(_effectVolume->value(), true);
    effectVolumeUnsaved = false;
  }
}

void SettingsPanel::ShowSettings() {
  MusicUtil* music = MusicUtil::Instance();
  if (!music || !_musicSwitch) return;
  const MusicUtil::LocalMusicInfo& info = music->MusicInfo;
  _musicSwitch->SetIsOn(info.IsBgMusic, false);
  _effectSwitch->SetIsOn(info.IsEffectMusic, false);
  _shakeSwitch->SetIsOn(info.IsShake, false);
  _musicVolume->SetValue(info.BGValue, false);
  _effectVolume->SetValue(info.EffectValue, false);
}

void SettingsPanel::ShowView() {
  Node* view = _view.Get();
  if (!view) return;
  ShowSettings();
  view->SetActive(true);
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic("click", false);
}

void SettingsPanel::CloseView() {
  if (Node* view = _view.Get()) view->SetActive(false);
}

}  // namespace bs
