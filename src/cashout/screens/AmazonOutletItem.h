#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "cashout/core/CashOutItemInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sequence.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;
struct ItemType;

// One row of the Amazon outlet: the product's icon and name, and one stage object per outlet
// stage, of which only the record's is shown. The row reports what the player did to the panel
// through `_del` with a code: 1 buy, 2 stage 1 passed, 3 pending time over, 4 waiting time over,
// 5 claim.
//
// Stable names inside a row: "BuyButton" (stage 0), "ClaimButton" (stage 4).
class AmazonOutletItem : public Component {
 public:
  Image* Icon = nullptr;
  Text* TitelText = nullptr;
  std::array<Node*, 5> Stages{};
  Button* _stage0Btn = nullptr;
  Button* _stage4Btn = nullptr;
  Text* _stage0Text = nullptr;
  Text* _stage1Text = nullptr;
  Text* _barText = nullptr;
  Text* _stage2Text = nullptr;
  CashOutItemInfo _info;
  Image* _barValue = nullptr;
  int64_t _timeValue = 0;  // seconds of the pending stage left
  std::function<void(int)> _del;
  int _index = 0;

  void Init(int index, const ItemType& item, std::function<void(int)> del);
  void RefreshUI(const CashOutItemInfo& info);
  // Once a second in stage 2: the time left, or the stage's end.
  void CountDown();
  // "71:59:59": whole hours, minutes and seconds, not padded.
  static std::string PendingTime(int64_t seconds);

  // Template properties: "icon", "titelText", "stages" (five node paths), "stage0Btn",
  // "stage0Text", "stage1Text", "barText", "barValue", "stage2Text", "stage4Btn".
  void Configure(Properties& p);

 protected:
  void OnEnable() override;

 private:
  void StopCountDown();

  NodeRef iconRef_, titleRef_, stage0BtnRef_, stage0TextRef_, stage1TextRef_, barTextRef_,
      barValueRef_, stage2TextRef_, stage4BtnRef_;
  std::vector<NodeRef> stageRefs_;
  std::shared_ptr<Sequence> countDown_;
  bool hasInfo_ = false;
};

}  // namespace bs
