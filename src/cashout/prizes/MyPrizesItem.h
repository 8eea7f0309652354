#pragma once

#include <string>

#include "cashout/core/CashOutItemInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Image;
class Properties;
class Text;

// One card of the prize screen's strip: the device of an order with how far the prize wallet is
// towards its price ("12.50/3000").
class MyPrizesItem : public Component {
 public:
  Image* itemImage = nullptr;
  Text* itemName = nullptr;
  Image* progressbar = nullptr;
  Text* progressbarText = nullptr;

  // The picture and name of prize `cashOutItemInfo.index` and the balance against its price.
  void Init(const CashOutItemInfo& cashOutItemInfo, double cashAmount);

  // The balance with two decimals against the price in its shortest form.
  static std::string ProgressText(double cashAmount, double amount);
  // Balance over price; a price of 0 or less is always covered (1).
  static float Progress(double cashAmount, double amount);

  // Template properties: "itemImage", "itemName", "progressbar", "progressbarText" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  void Bind();

  bool bound_ = false;
  NodeRef itemImageRef_, itemNameRef_, progressbarRef_, progressbarTextRef_;
};

}  // namespace bs
