#pragma once

#include <cstdint>
#include <memory>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sequence.h"

namespace bs {

class Button;
class Properties;
class Text;

// The announcement that the outlet's sale is on ("PP_AM/AmazonPrimeDayPanel" on "NormalLayer"):
// the sale's countdown to the end of the week, and a button that opens the outlet.
//
// Stable names: "PrimeDayEnjoyButton", "PrimeDayTimeLeftText".
class AmazonPrimeDayPanel : public UIBaseView {
 public:
  // The announcement state, stored under "IsAmazonPrimeDayPanel": 0 none yet, 1 super sale,
  // 2 Prime Day.
  static int IsAmazonPrimeDayPanel();
  static void SetIsAmazonPrimeDayPanel(int state);

  Text* TimeLeftText = nullptr;
  Button* ENJOYBtn = nullptr;
  int64_t _timeValue = 0;

  void CountDown();

  // Template properties: "timeLeftText", "enjoyBtn" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  NodeRef timeLeftRef_, enjoyRef_;
  std::shared_ptr<Sequence> countDown_;
};

}  // namespace bs
