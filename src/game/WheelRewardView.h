#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LanguageKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// The speech bubble of the wheel's character. A rewarding character (the secretary, the
// grandfather) offers a tenth of the balance, or twice that; a threatening one (the robber, the
// blackmailer, the judge) asks for a tenth of the balance or a video instead, and charges the
// PayPal wallet of the reward layer when the bubble closes. The component sits on an
// always-active holder; its "View" child is the bubble screen.
class WheelRewardView : public Component {
 public:
  static constexpr std::string_view Template = "Prefabs/Game/WheelRewardView";
  static constexpr double kWalletCharge = 100;
  static constexpr double kDeductSeconds = 2.0;
  static constexpr double kWalletPulseSeconds = 1.0;
  static constexpr float kDeductRise = -100;

  // Groups the character pictures, hides the charge text and wires the take and pay buttons.
  void Init();
  void ShowView(std::string_view name);
  void CloseView();
  // Takes 100 from the PayPal wallet, or all of it when it holds less.
  void DeductPP();
  void DeductPPAnima(double CashAmount);

  static bool IsRewarding(std::string_view name);

  bool IsShown() const;
  const std::string& RewardNum() const { return _rewardNum; }
  bool NeedDeductPP() const { return needDeductPP; }
  const std::string& Dialogue() const;
  Image* Npc() const { return npc; }
  const std::map<std::string, std::vector<SpritePtr>, std::less<>>& NPCIconDic() const {
    return _npcIconDic;
  }

  // Template properties: "_view" (the bubble screen), "Npc", "_dialogue", "_get", "_deduct",
  // "_ad", "_anDeductBtmText" (node paths from this node), "NPCIconList" (sprites named
  // character + "_" + anything).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  void Close();
  static void SetLabel(Button* button, const std::string& text);

  const std::map<std::string, std::string, std::less<>> _TextDic = {
      {"robber", TextKey("THIS IS A ROBBERY!\nYOUR MONEY OR YOUR LIFE!")},
      {"grandfather", TextKey("I HAVEN\u2019T BROUGHT\nANY GIFTS, GRANDSON.\nHAVE SOME CASH!")},
      {"judge", TextKey("PAY UP OR\nYOU\u2019RE GOING DOWN!")},
      {"blackmail", TextKey("PAY UP OR\nYOU\u2019RE GOING DOWN!")},
      {"secretary", TextKey("YOU CALLED, BOSS?")},
  };
  std::vector<SpritePtr> NPCIconList;
  std::map<std::string, std::vector<SpritePtr>, std::less<>> _npcIconDic;

  NodeRef viewNode, npcNode, dialogueNode, getNode, deductNode, adNode, deductTextNode;
  Image* npc = nullptr;
  Text* _dialogue = nullptr;
  Button* _get = nullptr;
  Button* _deduct = nullptr;
  Button* _ad = nullptr;
  Text* _anDeductBtmText = nullptr;
  std::string _rewardNum = "0";
  bool needDeductPP = false;

  Vec3Tween deductMove;
  FloatTween deductFade;
};

}  // namespace bs
