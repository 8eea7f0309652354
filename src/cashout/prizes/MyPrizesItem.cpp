/*
 * Fills one card from an order record and a balance. Init can be repeated on the same card to
 * refresh it, since it overwrites what it shows.
 */
#include "cashout/prizes/MyPrizesItem.h"

#include "cashout/prizes/RealPrizesItem.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(MyPrizesItem)

void MyPrizesItem::Configure(Properties& p) {
  p.Get("itemImage", itemImageRef_);
  p.Get("itemName", itemNameRef_);
  p.Get("progressbar", progressbarRef_);
  p.Get("progressbarText", progressbarTextRef_);
}

void MyPrizesItem::Awake() { Bind(); }

void MyPrizesItem::Bind() {
  // Awake may run before or after the first Init, so whichever comes first resolves the parts and
  // the other returns here.
  if (bound_) return;
  bound_ = true;
  itemImage = ScreenSupport::ComponentOf<Image>(itemImageRef_);
  itemName = ScreenSupport::ComponentOf<Text>(itemNameRef_);
  progressbar = ScreenSupport::ComponentOf<Image>(progressbarRef_);
  progressbarText = ScreenSupport::ComponentOf<Text>(progressbarTextRef_);
}

void MyPrizesItem::Init(const CashOutItemInfo& cashOutItemInfo, double cashAmount) {
  // The strip fills an item before it is first shown.
  Bind();
  RealPrizesItem::ShowPrize(cashOutItemInfo.index, itemImage, itemName);
  // Only the price comes from the record; the balance is passed in by the caller.
  if (progressbar) progressbar->SetFillAmount(Progress(cashAmount, cashOutItemInfo.amount));
  if (progressbarText) progressbarText->text = ProgressText(cashAmount, cashOutItemInfo.amount);
}

std::string MyPrizesItem::ProgressText(double cashAmount, double amount) {
  return ScreenSupport::Fixed(cashAmount, 2) + "/" + ScreenSupport::Plain(amount);
}

float MyPrizesItem::Progress(double cashAmount, double amount) {
  // The test also avoids a division by zero. The ratio isn't capped here: 1500 of 3000 gives 0.5,
  // 4500 gives 1.5.
  return amount > 0 ? static_cast<float>(cashAmount / amount) : 1.0f;
}

}  // namespace bs
