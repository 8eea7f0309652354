#pragma once

#include "cashout/screens/EnterBtnBase.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The sign-in entry button of the game screen ("SignInEntrance"): opens the sign-in and online
// rewards screen, and its badge `warning` ("SignInBadge") shows while a sign-in or an online
// reward can be claimed. Shown only while the reward layer is open.
class SignInEnterBtn : public EnterBtnBase {
 public:
  Node* warning = nullptr;

  // The base's listener, then a click opens the screen.
  void AddListener() override;

  // Template property: "warning" (node path from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Update() override;

 private:
  NodeRef warningRef_;
};

}  // namespace bs
