/*
 * Cycles the entry button's picture on a repeating scheduler call and passes its click on to
 * CashOutManager. Configure fills the sprite list that ChangeSprite later walks through
 * currentIndex.
 */
#include "cashout/prizes/CollectingDebrisEnterBtn.h"

#include <string>

#include "cashout/core/CashOutManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(CollectingDebrisEnterBtn)

void CollectingDebrisEnterBtn::Configure(Properties& p) {
  std::vector<std::string> paths;
  // A template without this property leaves the current list as it is; with it, the list is
  // replaced, not extended.
  if (!p.Get("sprites", paths)) return;
  sprites.clear();
  for (const std::string& path : paths) sprites.push_back(Resources::LoadSprite(path));
}

void CollectingDebrisEnterBtn::AddListener() {
  EnterBtnBase::AddListener();
  if (Button* button = node()->GetComponent<Button>())
    button->onClick.AddListener(
        [] {
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->OpenCollectingDebrisView();
        },
        Life());
}

void CollectingDebrisEnterBtn::Start() {
  if (World* w = world())
    w->scheduler().InvokeRepeating(Life(), kChangeSeconds, kChangeSeconds,
                                   [this] { ChangeSprite(); });
}

void CollectingDebrisEnterBtn::ChangeSprite() {
  if (sprites.empty()) return;
  // The empty check above also keeps this remainder from dividing by zero. With three sprites the
  // index runs 0, 1, 2, 0, so the first tick shows sprites[1].
  currentIndex = (currentIndex + 1) % static_cast<int>(sprites.size());
  if (Image* image = node()->GetComponent<Image>())
    image->sprite = sprites[static_cast<std::size_t>(currentIndex)];
}

}  // namespace bs
