#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

class Image;
class Properties;

// The heating look of the frenzy and the auto boost: the panels round the stack slide out of the
// way, the banknote area grows and a fire overlay fades in. Both callers show and close it; a show
// while it is shown and a close while it is hidden are ignored, and it counts as hidden only once
// the fire has faded out. A close while one is already under way is ignored too, or the panels
// would slide back twice and stay out of place. With reduced motion nothing fades, slides or
// grows: the fire stands steady from the show to the close and the panels jump.
class HeatingModeControl : public Component {
 public:
  static constexpr float kDownBy = -250.0f;
  static constexpr float kSideBy = 300.0f;

  std::vector<NodeRef> _down;  // slide down
  std::vector<NodeRef> _left;  // slide left
  std::vector<NodeRef> right;  // slide right
  NodeRef _moneyParent;        // the banknote area, enlarged meanwhile
  Image* _fire = nullptr;
  bool isShow = false;

  void ShowHeatingMode();
  void CloseHeatingMode();

  // Template properties: "_down", "_left", "right" (lists of node paths), "_moneyParent" and
  // "_fire" (node paths; the fire's node carries an Image).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  // Moves the panels of a list by `delta` from wherever they are, after `delay`.
  void MoveAll(const std::vector<NodeRef>& panels, Vec3 delta, double delay);

  NodeRef fireNode;
  bool isClosing = false;
};

}  // namespace bs
