#pragma once

#include "platform/engine/Component.h"

namespace bs {

class MessageEntity;

// Base of every entry button of the reward layer, placed on the button's node. The button shows
// only while the cash-reward service is open (DataManager's CashOutBool) and follows every
// "DataMessage_IsCahsOutBool". Subclasses add their own click handler and listeners in
// AddListener, after calling the base, and drop them in RemoveListener.
class EnterBtnBase : public Component {
 public:
  // Listens to "DataMessage_IsCahsOutBool".
  virtual void AddListener();
  virtual void RemoveListener();
  // Shows the button's object while CashOutBool is true, hides it otherwise.
  virtual void IsCashOutBool(const MessageEntity* msgEntity);

 protected:
  // AddListener, then shows the object only if CashOutBool is true.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace bs
