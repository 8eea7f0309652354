/*
 * Lets the controller start coin bursts without knowing this window. Awake puts a function into
 * the controller's static showSmallRewards slot, a call through it reaches ShowSmallRewards, and
 * that builds one burst from the template under this node and hands it the positions, picture and
 * callback. OnDestroy empties the slot again.
 */
#include "cashout/screens/SmallRewardView.h"

#include <utility>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/SmallRewards.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace bs {

BS_REGISTER_COMPONENT(SmallRewardView)

void SmallRewardView::Configure(Properties& p) { p.Get("smallRewardsPrefab", smallRewardsPrefab); }

void SmallRewardView::Awake() {
  // The slot is static and can outlive the view, so the function carries the view's life token and
  // does nothing once that has ended.
  CashOutManager::showSmallRewards = [view = this, life = Life()](Vec3 startPos, Vec3 endPos,
                                                                  SpritePtr sprite,
                                                                  CashOutManager::Callback cb) {
    if (life.Alive()) view->ShowSmallRewards(startPos, endPos, std::move(sprite), std::move(cb));
  };
}

void SmallRewardView::OnDestroy() { CashOutManager::showSmallRewards = nullptr; }

void SmallRewardView::OnEnable() { isCreate = true; }

SmallRewardView* SmallRewardView::Current() {
  CashOutUIManager* manager = CashOutUIManager::Instance();
  if (!manager) return nullptr;
  const auto it = manager->windows.find(WindowNames::SmallRewardView);
  // A window stored under this name that is gone or of another type also gives nullptr.
  return it == manager->windows.end() ? nullptr : dynamic_cast<SmallRewardView*>(it->second.Get());
}

void SmallRewardView::ShowSmallRewards(Vec3 startPos, Vec3 endPos, SpritePtr sprite,
                                       std::function<void()> cb) {
  Node* burst = Resources::Instantiate(smallRewardsPrefab, node());
  SmallRewards* rewards = burst ? burst->GetComponent<SmallRewards>() : nullptr;
  // Two failures meet here: the template could not be built, where the loader's last error is
  // logged, or it was built without a SmallRewards. In the second case the node already hangs
  // under this view and must be destroyed.
  if (!rewards) {
    Log::Error("SmallRewardView: \"" + smallRewardsPrefab + "\" is no coin burst: " +
               (burst ? std::string("it has no SmallRewards") : Resources::LastError()));
    if (burst) burst->Destroy();
    return;
  }
  rewards->ShootSmallRewards(startPos, endPos, std::move(sprite), std::move(cb));
}

}  // namespace bs
