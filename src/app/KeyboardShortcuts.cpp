#include "app/KeyboardShortcuts.h"

#include <string>
#include <string_view>
#include <vector>

#include "framework/MusicUtil.h"
#include "framework/TipsView.h"
#include "platform/engine/Button.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

Vec2 CentreOf(const Node* node) {
  Rect r = node->LocalRect();
  return node->LocalToWorld({r.x + r.w / 2, r.y + r.h / 2});
}

// Whether a press at the node's centre would reach the node (or one of its children).
bool Uncovered(const Input& input, const Node* node) {
  Node* hit = input.Raycast(CentreOf(node));
  return hit && (hit == node || hit->IsChildOf(node));
}

}  // namespace

void KeyboardShortcuts::Update() {
  Input* input = Input::Of(world());
  if (!input) return;
  const bool typing = input->selected() != nullptr;
  if (input->GetKeyDown(Key::Space) && !typing) ++queued_;
  if (input->GetKeyDown(Key::Escape)) {
    // An open list lies over its window's close button: Escape folds the list first, as a press
    // beside it would.
    if (Dropdown* list = OpenList())
      list->Hide();
    else if (Button* close = TopMostClose())
      close->Press();
  }
  if (input->GetKeyDown(Key::M) && !typing) ToggleMuteAll();

  // One step of the running swipe per frame, so the game sees the press, the drag and the
  // release in separate frames, as it would from a finger.
  switch (step_) {
    case Step::Pressed:
      at_ = at_ + Vec2{0, kSwipeDrag};
      input->PushPointer(Input::PointerType::Drag, at_);
      step_ = Step::Dragged;
      return;
    case Step::Dragged:
      input->PushPointer(Input::PointerType::Up, at_);
      step_ = Step::Idle;
      return;
    case Step::Idle:
      break;
  }
  if (queued_ == 0) return;
  // Swipes that cannot start now are dropped, not kept: a key pressed while a panel covers the
  // stack must not swipe once the panel closes.
  if (input->GetPointer() || !StackPoint(*input, at_)) {
    queued_ = 0;
    return;
  }
  input->PushPointer(Input::PointerType::Down, at_);
  step_ = Step::Pressed;
  --queued_;
}

void KeyboardShortcuts::ToggleMuteAll() {
  MusicUtil* music = MusicUtil::Instance();
  if (!music) return;
  music->SetMuteAll(!music->IsMuteAll());
  // Away from the settings panel nothing else shows that the key did something.
  if (TipsView* tips = TipsView::Instance())
    tips->OpenTipsView(music->IsMuteAll() ? "All sound muted" : "Mute off");
}

bool KeyboardShortcuts::StackPoint(Input& input, Vec2& at) const {
  Node* stack = world()->Find(std::string("//") + kStackName);
  if (!stack || !stack->activeInHierarchy() || !Uncovered(input, stack)) return false;
  at = CentreOf(stack);
  return true;
}

bool KeyboardShortcuts::IsCloseName(std::string_view name) {
  for (std::string_view suffix : {"Button", "Btn"})
    if (name.ends_with(suffix)) {
      name.remove_suffix(suffix.size());
      break;
    }
  return name.ends_with("Close") || name == "close";
}

Dropdown* KeyboardShortcuts::OpenList() const {
  std::vector<Dropdown*> lists;
  world()->root()->GetComponentsInChildren(lists);
  Dropdown* open = nullptr;
  for (Dropdown* d : lists)
    if (d->IsActiveAndEnabled() && d->isExpanded()) open = d;
  return open;
}

Button* KeyboardShortcuts::TopMostClose() const {
  Input* input = Input::Of(world());
  if (!input) return nullptr;
  std::vector<Button*> buttons;
  world()->root()->GetComponentsInChildren(buttons);
  Button* top = nullptr;
  for (Button* b : buttons) {
    if (!b->IsActiveAndEnabled() || !b->IsInteractable()) continue;
    if (!IsCloseName(b->node()->name())) continue;
    if (Uncovered(*input, b->node())) top = b;
  }
  return top;
}

}  // namespace bs
