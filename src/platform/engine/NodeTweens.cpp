/*
 * Builds each node tween from a getter and a setter that capture the raw node pointer, ties it to
 * the node's Life() and hands it to the tween manager of the node's world. The lambdas are not
 * called while the tween is being built. The single-axis variants still write a whole vector,
 * taking the other components from the node at that moment.
 */
#include "platform/engine/NodeTweens.h"

namespace bs {
namespace {

template <class T>
std::shared_ptr<ValueTween<T>> NodeTween(Node* node, std::function<T()> get,
                                         std::function<void(T)> set, T end, double duration) {
  // A null node gives an empty LifetimeRef here and a null world below, so the tween is killed
  // before it is returned and the lambdas holding the null pointer stay unused.
  auto tween = std::make_shared<ValueTween<T>>(node ? node->Life() : LifetimeRef{}, std::move(get),
                                               std::move(set), end, duration);
  return detail::Register<T>(node ? node->world() : nullptr, std::move(tween));
}

}  // namespace

Vec3Tween DoMove(Node* node, Vec3 end, double duration) {
  return NodeTween<Vec3>(
      node, [node] { return node->WorldPosition(); }, [node](Vec3 p) { node->SetWorldPosition(p); },
      end, duration);
}

Vec3Tween DoLocalMove(Node* node, Vec3 end, double duration) {
  return NodeTween<Vec3>(
      node, [node] { return node->localPosition(); }, [node](Vec3 p) { node->SetLocalPosition(p); },
      end, duration);
}

FloatTween DoMoveX(Node* node, float end, double duration) {
  return NodeTween<float>(
      node, [node] { return node->WorldPosition().x; },
      [node](float x) {
        // Y and z are read afresh on each set, so a DoMoveY running at the same time keeps its
        // effect. Values captured once at the start would undo it every frame.
        Vec3 p = node->WorldPosition();
        node->SetWorldPosition({x, p.y, p.z});
      },
      end, duration);
}

FloatTween DoMoveY(Node* node, float end, double duration) {
  return NodeTween<float>(
      node, [node] { return node->WorldPosition().y; },
      [node](float y) {
        Vec3 p = node->WorldPosition();
        node->SetWorldPosition({p.x, y, p.z});
      },
      end, duration);
}

FloatTween DoLocalMoveX(Node* node, float end, double duration) {
  return NodeTween<float>(
      node, [node] { return node->localPosition().x; },
      [node](float x) {
        Vec3 p = node->localPosition();
        node->SetLocalPosition({x, p.y, p.z});
      },
      end, duration);
}

FloatTween DoLocalMoveY(Node* node, float end, double duration) {
  return NodeTween<float>(
      node, [node] { return node->localPosition().y; },
      [node](float y) {
        Vec3 p = node->localPosition();
        node->SetLocalPosition({p.x, y, p.z});
      },
      end, duration);
}

Vec3Tween DoScale(Node* node, float end, double duration) {
  // Z is scaled too: 2 becomes {2, 2, 2}.
  return DoScale(node, Vec3{end, end, end}, duration);
}

Vec3Tween DoScale(Node* node, Vec3 end, double duration) {
  return NodeTween<Vec3>(
      node, [node] { return node->localScale(); }, [node](Vec3 s) { node->SetLocalScale(s); }, end,
      duration);
}

FloatTween DoRotate(Node* node, float endZ, double duration) {
  return NodeTween<float>(
      node, [node] { return node->localEulerAngles().z; },
      [node](float z) {
        // Only z is replaced, and it is passed on unwrapped: a tween from 0 to 360 hands over 180
        // halfway by value.
        Vec3 e = node->localEulerAngles();
        node->SetLocalEulerAngles({e.x, e.y, z});
      },
      endZ, duration);
}

Vec2Tween DoSize(Node* node, Vec2 end, double duration) {
  return NodeTween<Vec2>(
      node, [node] { return node->size(); }, [node](Vec2 s) { node->SetSize(s); }, end, duration);
}

}  // namespace bs
