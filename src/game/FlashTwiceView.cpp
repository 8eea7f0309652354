/*
 * Ties the shared boost cycle to the score control: starting the boost opens its double mode,
 * ending it closes that mode.
 */
#include "game/FlashTwiceView.h"

#include "game/GameManager.h"
#include "game/ScoreControl.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(FlashTwiceView)

void FlashTwiceView::TurnOn() {
  if (GameManager::instance && GameManager::instance->ScoreControl())
    GameManager::instance->ScoreControl()->OpenFlashTwice();
}

void FlashTwiceView::CloseFlashTwice() {
  if (GameManager::instance && GameManager::instance->ScoreControl())
    GameManager::instance->ScoreControl()->CloseFlashTwice();
  // StartBoost removed the entrance's listeners, so ShowView is hooked up again here.
  ListenEntrance();
}

}  // namespace bs
