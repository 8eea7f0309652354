#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace bs {

// Put on every pooled object: sends the object back to its pool `lifetime` seconds after each
// time it is shown (never when lifetime is 0).
class GameObjectPoolInfo : public Component {
 public:
  float lifetime = 0;
  std::string poolName;
  // The wait, fixed the first time the object is shown with a lifetime; later lifetimes do not
  // change it.
  std::optional<double> m_waitTime;

  // Template properties: "lifetime", "poolName".
  void Configure(class Properties& p);

 protected:
  void OnEnable() override;
  // A hidden object is idle: its pending return is void (the next show starts a new one).
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace bs
