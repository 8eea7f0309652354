#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"

namespace bs {

class PrizeBubble;
class Properties;

// The bubble area of the prize screen: six bubbles of six different kinds drifting between four
// walls along the edges of their parent's rect. A popped bubble is replaced where it was by a
// kind that none of the six showed. With too few kinds for that, a slot stays empty until a kind
// is free again (a bubble of another slot popped), so the area shows fewer bubbles.
class BubbleOfPuzzles : public Component {
 public:
  static constexpr int kSlots = 6;

  // The bubble of each slot; nullptr while a slot is empty.
  std::vector<PrizeBubble*> bubbleItems;
  std::string bubbleItemPrefab;
  Node* bubbleItemParent = nullptr;
  // Start position of each slot, in the parent's frame (its pivot at the top edge).
  std::array<Vec3, kSlots> bubbleItemPos{Vec3{-200, -100, 0}, Vec3{0, -100, 0}, Vec3{200, -100, 0},
                                         Vec3{-200, -300, 0}, Vec3{0, -300, 0}, Vec3{200, -300, 0}};
  // The kind each slot shows; -1 while it is being filled or stays empty.
  std::vector<int> indexs;

  void Configure(Properties& p);

  void InitBubbles();
  void InitBubble(int i, Vec3 pos);
  // Sent by a popped bubble before it goes.
  void ClickBubble(const PrizeBubble& prizeBubble);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BuildWalls();
  void ClearBubbles();

  NodeRef parentRef_;
  Physics::Body walls_;
};

}  // namespace bs
