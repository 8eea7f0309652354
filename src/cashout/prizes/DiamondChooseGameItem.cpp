/*
 * Turns a press into a callback with the tab's number, followed by the selected look. The tab
 * never shrinks itself: its owner calls CloseOutline when another tab takes over.
 */
#include "cashout/prizes/DiamondChooseGameItem.h"

#include <string>

#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

BS_REGISTER_COMPONENT(DiamondChooseGameItem)

void DiamondChooseGameItem::Configure(Properties& p) {
  p.Get("button", buttonRef_);
  p.Get("image", imageRef_);
  p.Get("outline", outlineRef_);
}

void DiamondChooseGameItem::Awake() { Bind(); }

void DiamondChooseGameItem::Bind() {
  // Awake and Init both come here; the flag keeps a second call from adding a second click
  // listener, which would report one press twice.
  if (bound_) return;
  bound_ = true;
  button = ScreenSupport::ComponentOf<Button>(buttonRef_);
  image = ScreenSupport::ComponentOf<Image>(imageRef_);
  outline = outlineRef_.Get();
  if (button) button->onClick.AddListener([this] { Click(); }, Life());
}

void DiamondChooseGameItem::Init(
    int i, DiamondChooseGameItemButtonEvent diamondChooseGameItemButtonEvent) {
  Bind();
  index = i;
  onPressed_ = std::move(diamondChooseGameItemButtonEvent);
  // If no picture is found, the template's sprite stays; tab 2 asks for "G2/Game".
  if (image)
    if (SpritePtr picture = ScreenSupport::Img("G" + std::to_string(i) + "/Game"))
      image->sprite = picture;
}

void DiamondChooseGameItem::Click() {
  // The callback may rebuild the rows; the tab itself stays.
  if (onPressed_) onPressed_(index);
  // Comes after the callback, so the owner has already closed the previous tab's outline.
  ClickEvent();
}

void DiamondChooseGameItem::ClickEvent() {
  if (outline) outline->SetActive(true);
  ScaleTo(kSelectedScale);
}

void DiamondChooseGameItem::CloseOutline() {
  if (outline) outline->SetActive(false);
  ScaleTo(1.0f);
}

void DiamondChooseGameItem::ScaleTo(float scale) {
  // A new selection takes over from a grow or shrink still running.
  if (scaling_) scaling_->Kill();
  scaling_ = DoScale(node(), scale, kScaleSeconds);
}

}  // namespace bs
