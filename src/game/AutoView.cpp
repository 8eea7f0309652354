/*
 * Blocks the auto boost's view during a frenzy and switches its effects: TurnOn starts the card
 * adding and heating look, CloseAuto ends the look.
 */
#include "game/AutoView.h"

#include "game/GameManager.h"
#include "game/HeatingModeControl.h"
#include "game/TouchControl.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(AutoView)

void AutoView::ShowView() {
  GameManager* game = GameManager::instance;
  // With no manager or touch control the view still opens.
  if (game && game->TouchControl() && game->TouchControl()->isCraze) return;
  BoostView::ShowView();
}

void AutoView::TurnOn() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  // Each control is checked separately, so one missing doesn't stop the other.
  if (game->TouchControl()) game->TouchControl()->OpenAutoAddCard();
  if (game->HeatingModeControl()) game->HeatingModeControl()->ShowHeatingMode();
}

void AutoView::CloseAuto() {
  ListenEntrance();
  // The double boost, if it runs too, keeps its own countdown.
  if (GameManager::instance && GameManager::instance->HeatingModeControl())
    GameManager::instance->HeatingModeControl()->CloseHeatingMode();
}

}  // namespace bs
