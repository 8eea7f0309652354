/*
 * Queues input events and, on each Process call, turns them into handler calls on nodes. A pointer
 * event is raycast to a node; the press remembers the nearest nodes up the tree that handle it,
 * and the later drag and release calls go to those. Keys, text and compositions go to the selected
 * node. Handlers may change the tree or the focus, so nodes are held as NodeRef between events and
 * looked up again.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/DrawList.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

std::vector<std::pair<const World*, Input*>>& Attached() {
  static std::vector<std::pair<const World*, Input*>> attached;
  return attached;
}

// The handler components of one node, checked for life before each call: a handler may destroy
// its own node, or turn another handler off.
template <class I>
std::vector<std::pair<I*, Component*>> HandlersOn(Node* node) {
  std::vector<std::pair<I*, Component*>> out;
  if (!node) return out;
  for (auto& c : node->components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->IsActiveAndEnabled())
      out.push_back({h, c.get()});
  return out;
}

// Looks at the node itself first, then its parents. A node whose matching handlers are all
// disabled is passed over, so the event goes to one further up.
template <class I>
Node* FindHandler(Node* from) {
  for (Node* n = from; n; n = n->parent())
    if (!HandlersOn<I>(n).empty()) return n;
  return nullptr;
}

template <class I, class F>
void Send(Node* node, F&& call) {
  auto handlers = HandlersOn<I>(node);
  std::vector<LifetimeRef> lives;
  // Life references are taken before the first call, while the pointers are still good. Alive is
  // then tested first, because a destroyed component can't be asked whether it is enabled.
  for (auto& [h, c] : handlers) lives.push_back(c->Life());
  for (size_t i = 0; i < handlers.size(); ++i)
    if (lives[i].Alive() && handlers[i].second->IsActiveAndEnabled()) call(*handlers[i].first);
}

}  // namespace

Input::Input(World& world) : world_(world) { Attached().push_back({&world, this}); }

Input::~Input() {
  auto& list = Attached();
  std::erase_if(list, [this](auto& entry) { return entry.second == this; });
}

Input* Input::Of(const World* world) {
  // The newest attachment wins, so a test may stack a fresh Input over an app's.
  auto& list = Attached();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->first == world) return it->second;
  return nullptr;
}

void Input::Push(Event event) {
  if (listener_) listener_(event);
  queue_.push_back(std::move(event));
}

void Input::PushPointer(PointerType type, Vec2 canvasPos) {
  Push({Event::Kind::Pointer, type, canvasPos, {}, {}});
}

void Input::PushKey(Key key) { Push({Event::Kind::Key, {}, {}, key, {}}); }

void Input::PushText(std::string utf8) {
  Push({Event::Kind::Text, {}, {}, {}, std::move(utf8)});
}

void Input::PushComposition(std::string utf8, int cursor) {
  Push({Event::Kind::Composition, {}, {}, {}, std::move(utf8), cursor});
}

bool Input::GetKeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::Process(double unscaledDt) {
  // Only the per-frame state is reset; pointerHeld_ must last from press to release.
  pointerDownThisFrame_ = false;
  pointerUpThisFrame_ = false;
  keysDown_.clear();
  unscaledDt_ = unscaledDt;
  // What handlers push while this batch runs waits for the next frame.
  std::vector<Event> batch = std::move(queue_);
  queue_.clear();
  for (Event& e : batch) {
    switch (e.kind) {
      case Event::Kind::Pointer:
        switch (e.pointer) {
          case PointerType::Down:
            HandleDown(e.pos);
            break;
          case PointerType::Move:
          case PointerType::Drag:
            HandleMove(e.pos);
            break;
          case PointerType::Up:
            HandleUp(e.pos);
            break;
        }
        break;
      case Event::Kind::Key:
        keysDown_.push_back(e.key);
        // The selected node is looked up for each event, so text queued after a press reaches the
        // field that press focused.
        Send<ISelectHandler>(selected(), [&](ISelectHandler& h) { h.OnKey(e.key); });
        break;
      case Event::Kind::Text:
        Send<ISelectHandler>(selected(), [&](ISelectHandler& h) { h.OnTextInput(e.text); });
        break;
      case Event::Kind::Composition:
        Send<ISelectHandler>(selected(),
                             [&](ISelectHandler& h) { h.OnComposition(e.text, e.cursor); });
        break;
    }
  }
}

Node* Input::Raycast(Vec2 canvasPos) const {
  return RaycastDrawList(world_.drawList().Get(), canvasPos);
}

void Input::SetSelected(Node* node) {
  Node* old = selected();
  if (old == node) return;
  // Stored before OnDeselect runs: a deselected InputField clears the selection if it still finds
  // itself there.
  selected_ = NodeRef(node);
  if (old) Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  // OnDeselect may have moved the focus again; then this node must not hear OnSelect.
  if (node && selected() == node)
    Send<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void Input::FillEvent(Vec2 pos, Node* hit) {
  data_.delta = pos - data_.position;
  data_.position = pos;
  data_.hit = NodeRef(hit);
  pointerPos_ = pos;
}

void Input::UpdateHover(Node* hit) {
  std::vector<NodeRef> now;
  for (Node* n = hit; n; n = n->parent()) now.emplace_back(n);
  auto contains = [](const std::vector<NodeRef>& list, Node* n) {
    return std::any_of(list.begin(), list.end(), [n](const NodeRef& r) { return r.Get() == n; });
  };
  std::vector<NodeRef> before = std::move(hovered_);
  // Replaced before handlers run. Exits go from the deepest node up, enters from the outermost
  // down, and shared ancestors hear nothing: moving between two buttons of one panel exits the
  // first and enters the second, but not the panel.
  hovered_ = now;
  // Leaving the pressed control ends its chance to click, even if the pointer comes back.
  if (Node* press = pressNode_.Get(); press && !contains(now, press)) eligibleForClick_ = false;
  if (Node* click = clickNode_.Get(); click && !contains(now, click)) eligibleForClick_ = false;
  for (auto& ref : before)
    if (Node* n = ref.Get(); n && !contains(now, n))
      Send<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (Node* n = it->Get(); n && !contains(before, n))
      Send<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void Input::HandleDown(Vec2 pos) {
  if (pointerHeld_) {
    // A lost release: end the old press where it was, without a click.
    eligibleForClick_ = false;
    HandleUp(pointerPos_);
  }
  pointerDownThisFrame_ = true;
  pointerHeld_ = true;
  Node* hit = Raycast(pos);
  data_ = PointerEventData{};
  data_.position = pos;
  data_.pressPosition = pos;
  data_.hit = NodeRef(hit);
  data_.pressHit = NodeRef(hit);
  pointerPos_ = pos;

  Node* downNode = FindHandler<IPointerDownHandler>(hit);
  // Each role is resolved on its own: pressing a button inside a scroll view can give the button
  // the click and the scroll view the drag.
  clickNode_ = NodeRef(FindHandler<IPointerClickHandler>(hit));
  dragNode_ = NodeRef(FindHandler<IDragHandler>(hit));
  // Without a down handler, the click node stands in as the pressed control for the release.
  pressNode_ = NodeRef(downNode ? downNode : clickNode_.Get());
  eligibleForClick_ = true;
  UpdateHover(hit);

  // Focus follows the press: a press anywhere else ends the edit of the focused field.
  SetSelected(FindHandler<ISelectHandler>(hit));
  if (downNode)
    Send<IPointerDownHandler>(downNode, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void Input::HandleMove(Vec2 pos) {
  Node* hit = Raycast(pos);
  FillEvent(pos, hit);
  UpdateHover(hit);
  if (!pointerHeld_) return;
  Node* drag = dragNode_.Get();
  if (!drag) return;
  if (!data_.dragging) {
    Vec2 moved = pos - data_.pressPosition;
    // Measured from the press, not the last move, so slow drags add up. From (100, 100) to (106,
    // 108) is exactly 10, which starts a drag at the default threshold.
    if (std::hypot(moved.x, moved.y) < dragThreshold) return;
    data_.dragging = true;
    // A drag taken by something else (a scroll view) cancels the press of the control under it.
    if (Node* press = pressNode_.Get(); press && press != drag) {
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      // Forgetting the press keeps HandleUp from sending a second OnPointerUp. When press and drag
      // are the same node, this block is skipped and the click stays possible.
      pressNode_ = NodeRef();
      eligibleForClick_ = false;
    }
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // Looked up again, since the calls above may have destroyed the node. The move that begins a
  // drag also delivers its first OnDrag.
  if ((drag = dragNode_.Get())) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void Input::HandleUp(Vec2 pos) {
  if (!pointerHeld_) return;
  Node* hit = Raycast(pos);
  FillEvent(pos, hit);
  UpdateHover(hit);
  pointerHeld_ = false;
  pointerUpThisFrame_ = true;

  if (Node* press = pressNode_.Get())
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  Node* click = clickNode_.Get();
  if (click && eligibleForClick_ && FindHandler<IPointerClickHandler>(hit) == click)
    Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (Node* drag = dragNode_.Get(); drag && data_.dragging)
    Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });

  pressNode_ = NodeRef();
  clickNode_ = NodeRef();
  dragNode_ = NodeRef();
  eligibleForClick_ = false;
  // Cleared only after OnEndDrag, so the up, click and end handlers can tell that a drag took
  // place.
  data_.dragging = false;
  // A finger leaves the screen: nothing stays under the pointer.
  UpdateHover(nullptr);
}

}  // namespace bs
