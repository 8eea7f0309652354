#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Scheduler.h"

namespace bs {

class Button;
class Image;
class Properties;
class ShovelAnimator;
class Text;
struct MessageEntity;

// The safe box: a second, slower income that fills by itself at a rate per second up to a
// capacity. The player empties it into the balance, or after a rewarded video takes twice its
// content (at most the capacity). On the game screen it is a small widget; a tap flies it into a
// full-screen panel with its buttons. The component sits on the holder of the widget and panel.
class SafeBoxView : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/SafeBox";
  static constexpr std::string_view kCashOutMessage = "DataMessage_IsCahsOutBool";
  static constexpr float kHomeScale = 0.2f;
  static constexpr double kFlySeconds = 1.0;
  static constexpr double kButtonSeconds = 0.5;
  static constexpr Vec2 kCloseFrom{800, 460};
  static constexpr float kCloseShownX = 460;
  static constexpr Vec2 kButtonsFrom{0, -1800};
  static constexpr float kButtonsShownY = -1120;

  // Restores the amounts, collects the pile, starts filling and wires the buttons; needs the
  // stored amounts (and, for the rates, the treasure levels) to exist.
  void Init();

  // Capacity, content and fill rate; each setter also stores the value.
  const std::string& Total() const { return _total; }
  void Total(std::string value);
  const std::string& Current() const { return _current; }
  void Current(std::string value);
  const std::string& IncreasePerSecond() const { return _increasePerSecond; }
  void IncreasePerSecond(std::string value);

  void AddTotal(std::string_view _num);
  void AddIncreasePerSecond(std::string_view _num);
  // One second of filling (the fill timer's call).
  void AddMoneySecond();
  // Restarts the fill timer after a change of capacity, rate or content.
  void ResterAddMoneySecond();
  void SetText();
  void SetShowMoney();
  // Empties the box into the balance ("GetBtn").
  void GetReward();
  // Twice the content, at most the capacity, after a rewarded video ("ADGetDouble").
  void ADGetDouble();
  void ShowSafeBoxPanel();
  void CloseView(std::function<void()> _del);
  void ButtonAnima(bool open);
  void IsCashOutBool(const MessageEntity* msgEntity);

  bool IsShow() const { return isShow; }
  bool IsFilling() const;
  const std::string& ShowText() const { return _showText; }
  // Pile pieces on show, from the first in child order.
  int ShownPieces() const;
  Node* Widget() const { return widget.Get(); }

  // Template properties, node paths from this node: "_widget" (the widget, home parent is its
  // parent), "moneyParent", "PPIcon", "SafeBoxPanel", "_closeBtn", "_btnParent", "_showText"
  // (the amount text on the widget), "_ShovelAnima"; "_placeBelow" (a sibling of this holder the
  // holder rests below while the panel is closed, resolved once the holder is in the scene).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  void StopFilling();
  void StartFilling();
  void PayOut(const std::string& amount);
  void KillFlight();
  void ShowAmountText(bool show);
  void Toast(std::string_view text);

  std::string _total = "0";
  std::string _current = "0";
  std::string _increasePerSecond = "0";
  std::string _showText;

  NodeRef widget, moneyParentNode, ppIconNode, safeBoxPanelNode, closeBtnNode, btnParentNode,
      showTextNode, shovelNode;
  std::string placeBelowPath;
  NodeRef placeBelow;
  Node* moneyParent = nullptr;
  std::vector<NodeRef> _moneyObjList;
  Image* PPIcon = nullptr;
  Node* SafeBoxPanel = nullptr;
  Vec3 _originalPos{};
  Node* __originalParent = nullptr;
  Button* _closeBtn = nullptr;
  Node* _btnParent = nullptr;
  Text* _showTextLabel = nullptr;
  ShovelAnimator* _ShovelAnima = nullptr;
  bool isShow = false;

  Scheduler::Handle fillTimer;
  Vec3Tween flyMove, flyScale;
  FloatTween closeSlide, buttonsSlide;
};

}  // namespace bs
