/*
 * Connects the panel's controls to MusicUtil and DisplaySettings in both directions and lets the
 * keyboard drive them. Configure collects node references and sprites, Awake resolves them to
 * components, and Init hooks the listeners, so the three must run in that order. Changes flow from
 * a control's listener to the setting, while ShowView copies the settings back into the controls
 * before it shows them. Update handles the keys and stores volumes whose flags the slider
 * listeners raised. The focus is a node reference plus the ring's active state, and it counts only
 * while both are set.
 */
#include "game/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "framework/DisplaySettings.h"
#include "framework/MusicUtil.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/World.h"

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
  p.Get("_muteAllButton", muteAllNode);
  p.Get("_muteAllIcon", muteAllIconNode);
  p.Get("_numberFormatToggle", numberFormatNode);
  p.Get("_lettersKnob", lettersKnob);
  p.Get("_reducedMotionToggle", reducedMotionNode);
  p.Get("_controls", controlsNode);
  p.Get("_focusRing", focusRing);
  // A property that is absent is skipped and leaves its sprite pointer empty; a path that is given
  // but does not load is reported through Fail.
  for (auto [key, sprite] : {std::pair{"_soundSprite", &soundSprite}, {"_mutedSprite", &mutedSprite}}) {
    std::string path;
    if (!p.Get(key, path)) continue;
    *sprite = Resources::LoadSprite(path);
    if (!*sprite) p.Fail(key, "names a sprite that does not load: " + path);
  }
}

void SettingsPanel::Awake() {
  _musicSwitch = ComponentAt<Toggle>(musicSwitchNode);
  _musicVolume = ComponentAt<Slider>(musicVolumeNode);
  _effectSwitch = ComponentAt<Toggle>(effectSwitchNode);
  _effectVolume = ComponentAt<Slider>(effectVolumeNode);
  _shakeSwitch = ComponentAt<Toggle>(shakeSwitchNode);
  _muteAllButton = ComponentAt<Button>(muteAllNode);
  _muteAllIcon = ComponentAt<Image>(muteAllIconNode);
  _numberFormatToggle = ComponentAt<Toggle>(numberFormatNode);
  _reducedMotionToggle = ComponentAt<Toggle>(reducedMotionNode);
  if (Node* ring = focusRing.Get()) ring->SetActive(false);
}

void SettingsPanel::Init() {
  // Checked before any listener is added, so an incomplete template leaves the panel wholly
  // unhooked and the code below can use these pointers freely. _muteAllIcon is left out because
  // ShowMuteAll tests it itself.
  if (!_musicSwitch || !_musicVolume || !_effectSwitch || !_effectVolume || !_shakeSwitch ||
      !_muteAllButton || !_numberFormatToggle || !_reducedMotionToggle) {
    Log::Error("SettingsPanel: the template lacks a switch or a volume; the panel stays shut");
    return;
  }

  // A missing gear is only logged: the controls below are still hooked, so a direct call of
  // ShowView opens a working panel.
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
  _muteAllButton->onClick.AddListener(
      [] {
        if (MusicUtil* music = MusicUtil::Instance()) music->SetMuteAll(!music->IsMuteAll());
      },
      Life());
  // The M key mutes while the panel is open too: the button follows whoever changed it.
  if (MusicUtil* music = MusicUtil::Instance())
    music->onMuteAllChanged.AddListener([this](bool muted) { ShowMuteAll(muted); }, Life());
  _numberFormatToggle->onValueChanged.AddListener(
      [this](bool scientific) {
        ShowNumberFormat(scientific);
        DisplaySettings::Instance()->SetNumberFormat(scientific ? NumberFormat::Scientific
                                                                : NumberFormat::Letters);
      },
      Life());
  _reducedMotionToggle->onValueChanged.AddListener(
      [](bool reduced) { DisplaySettings::Instance()->SetReducedMotion(reduced); }, Life());
  // Each step of a drag is passed on with false and raises the flag; Update repeats the call with
  // true once the slider is released. The effect volume works the same way.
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

// The keys come before the null check, so they work without an audio player. In that case the
// unsaved flags stay raised and a later frame does the storing.
void SettingsPanel::Update() {
  KeyboardStep();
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

// Does nothing while the view is hidden or the input has something selected. The ring is placed
// last, so it lands on the control chosen in this same frame.
void SettingsPanel::KeyboardStep() {
  Node* view = _view.Get();
  Input* input = Input::Of(world());
  if (!view || !view->activeInHierarchy() || !input || input->selected()) return;
  if (input->GetKeyDown(Key::Tab) || input->GetKeyDown(Key::Down)) MoveFocus(1);
  if (input->GetKeyDown(Key::Up)) MoveFocus(-1);
  if (input->GetKeyDown(Key::Enter) || input->GetKeyDown(Key::Space)) PressFocused();
  if (input->GetKeyDown(Key::Left)) AdjustFocused(-1);
  if (input->GetKeyDown(Key::Right)) AdjustFocused(1);
  PlaceFocusRing();
}

// Built anew on each call, so a control that is disabled, hidden or not interactable drops out of
// the walk at once, and one that returns is back in its place.
std::vector<Selectable*> SettingsPanel::Controls() const {
  std::vector<Selectable*> controls;
  Node* holder = controlsNode.Get();
  if (!holder) return controls;
  for (auto& child : holder->children())
    if (auto* control = child->GetComponent<Selectable>();
        control && control->IsActiveAndEnabled() && control->IsInteractable())
      controls.push_back(control);
  // Reading order: rows from the top, and left to right within a row.
  std::stable_sort(controls.begin(), controls.end(), [](Selectable* a, Selectable* b) {
    // Local positions can be compared because all the controls are children of one holder. Heights
    // up to 1 unit apart count as one row: y 100 and 100.5 are ordered by x, while y 100 and 90
    // put the 100 first. The controls of a row must therefore lie within that unit of each other.
    const Vec3 pa = a->node()->localPosition(), pb = b->node()->localPosition();
    if (std::abs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return controls;
}

// Looks the focused node up in the current list instead of keeping a control pointer, so a control
// that can no longer be used gives nullptr and the keys leave it alone.
Selectable* SettingsPanel::FocusedControl() const {
  Node* node = focused.Get();
  Node* ring = focusRing.Get();
  if (!node || !ring || !ring->activeSelf()) return nullptr;
  for (Selectable* control : Controls())
    if (control->node() == node) return control;
  return nullptr;
}

void SettingsPanel::MoveFocus(int step) {
  const std::vector<Selectable*> controls = Controls();
  if (controls.empty()) return;
  const int count = static_cast<int>(controls.size());
  // Stays -1 when nothing is focused or the focused node has left the list; the walk then starts
  // afresh from an end. Otherwise it wraps round: with 5 controls, 4 + 1 gives 0, and 0 - 1 gives
  // (-1 + 5) % 5 = 4. The added count is needed because % keeps the minus sign in C++.
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (controls[static_cast<size_t>(i)]->node() == focused.Get()) at = i;
  // The first key shows the ring on the first (or, going up, the last) control.
  const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
  focused = NodeRef(controls[static_cast<size_t>(next)]->node());
  if (Node* ring = focusRing.Get()) ring->SetActive(true);
}

// Runs on every frame that takes keys, so the ring follows a control that moves or changes size,
// and hides when its control goes away.
void SettingsPanel::PlaceFocusRing() {
  Node* ring = focusRing.Get();
  if (!ring || !ring->activeSelf()) return;
  Node* node = focused.Get();
  if (!node || !node->activeInHierarchy()) {
    ring->SetActive(false);
    return;
  }
  // Added to the whole width and height, not to each side: a 200 by 60 control gets a 224 by 84
  // ring.
  constexpr float kMargin = 24;
  ring->SetWorldPosition(node->WorldPosition());
  ring->SetSize(node->size() + Vec2{kMargin, kMargin});
}

// A focused slider matches none of the branches, so Enter and Space do nothing on it.
void SettingsPanel::PressFocused() {
  Selectable* control = FocusedControl();
  if (!control) return;
  if (auto* button = dynamic_cast<Button*>(control)) {
    button->Press();
  } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
    toggle->SetIsOn(!toggle->isOn());
  } else if (auto* list = dynamic_cast<Dropdown*>(control)) {
    if (list->isExpanded())
      list->Hide();
    else
      list->Show();
  }
}

// Unlike MoveFocus this stops at the ends: on a slider from 0 to 1, a step up from 0.95 gives 1,
// not 1.05. Of the toggles only the number format answers, with right for scientific and left for
// letters; pressing right twice keeps scientific.
void SettingsPanel::AdjustFocused(int step) {
  Selectable* control = FocusedControl();
  if (!control) return;
  if (auto* slider = dynamic_cast<Slider*>(control)) {
    slider->SetValue(std::clamp(slider->value() + kVolumeStep * static_cast<float>(step),
                                slider->minValue(), slider->maxValue()));
  } else if (auto* list = dynamic_cast<Dropdown*>(control)) {
    list->SetValue(std::clamp(list->value() + step, 0, static_cast<int>(list->options.size()) - 1));
  } else if (control == _numberFormatToggle) {
    _numberFormatToggle->SetIsOn(step > 0);
  }
}

// Tests only _musicSwitch but uses the other controls as well. The gear leads here only after Init
// has found them all, so any other caller needs a complete template too.
void SettingsPanel::ShowSettings() {
  MusicUtil* music = MusicUtil::Instance();
  if (!music || !_musicSwitch) return;
  const MusicUtil::LocalMusicInfo& info = music->MusicInfo;
  _musicSwitch->SetIsOn(info.IsBgMusic, false);
  _effectSwitch->SetIsOn(info.IsEffectMusic, false);
  _shakeSwitch->SetIsOn(info.IsShake, false);
  _musicVolume->SetValue(info.BGValue, false);
  _effectVolume->SetValue(info.EffectValue, false);
  ShowMuteAll(music->IsMuteAll());
  const bool scientific = DisplaySettings::CurrentNumberFormat() == NumberFormat::Scientific;
  _numberFormatToggle->SetIsOn(scientific, false);
  // Set directly, so the knob is right whether or not the toggle's listener ran.
  ShowNumberFormat(scientific);
  _reducedMotionToggle->SetIsOn(DisplaySettings::ReducedMotion(), false);
}

void SettingsPanel::ShowMuteAll(bool muted) {
  if (_muteAllIcon) _muteAllIcon->sprite = muted ? mutedSprite : soundSprite;
}

void SettingsPanel::ShowNumberFormat(bool scientific) {
  if (Node* knob = lettersKnob.Get()) knob->SetActive(!scientific);
}

// The settings are copied before the view becomes active, so it does not appear with old values.
// Clearing the focus makes the first key start from an end of the list again.
void SettingsPanel::ShowView() {
  Node* view = _view.Get();
  if (!view) return;
  ShowSettings();
  // The ring comes back with the first key, not with the panel.
  focused = NodeRef();
  if (Node* ring = focusRing.Get()) ring->SetActive(false);
  view->SetActive(true);
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic("click", false);
}

// Leaves the focus and the ring to be reset by ShowView. The unsaved volume flags are kept too,
// and Update handles them without asking whether the view is open.
void SettingsPanel::CloseView() {
  if (Node* view = _view.Get()) view->SetActive(false);
}

}  // namespace bs
