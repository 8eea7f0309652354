/*
 * Keeps a chosen index within a list of texts and builds the pop-up list on demand as child nodes
 * of the dropdown. Show creates a blocker and a list, each on its own canvas, and wires the row
 * buttons to SetValue followed by Hide. Hide is the common way out for a picked row, a press on
 * the blocker, a second click and disabling. The two node references hold the open state, so they
 * are set at the end of Show and cleared in Hide.
 */
#include "platform/engine/Dropdown.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// The list is drawn above every other layer.
constexpr int kListSortingOrder = 30000;

// Takes presses on the list's background and blocker so they never reach the dropdown itself.
class DropdownCatcher : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  // May stay empty, as on the list background: the press is then swallowed without effect.
  std::function<void()> onDown;
  void OnPointerDown(PointerEventData&) override {
    if (onDown) onDown();
  }
  // Does nothing, but must exist: a click goes to the nearest handler upwards, which would
  // otherwise be the dropdown, and that would toggle the list.
  void OnPointerClick(PointerEventData&) override {}
};

// Goes all the way to the root and overwrites the match each time, so the outermost canvas wins;
// null when there is none.
Node* OuterCanvasNode(Node* from) {
  Node* found = nullptr;
  for (Node* n = from; n; n = n->parent())
    if (n->GetComponent<Canvas>()) found = n;
  return found;
}

}  // namespace

void Dropdown::SetValue(int value, bool sendCallback) {
  // Without options this is 0, which keeps the clamp range valid and the value at 0.
  int last = std::max(0, static_cast<int>(options.size()) - 1);
  int v = std::clamp(value, 0, last);
  // With three options a value of 7 becomes 2; if 2 was already chosen, only the caption is
  // refreshed and no event is sent.
  if (v == value_) {
    RefreshShownValue();
    return;
  }
  value_ = v;
  RefreshShownValue();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (Node* n = captionText.Get())
    if (auto* t = n->GetComponent<Text>())
      t->text = value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::Show() {
  if (isExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
  World* w = world();
  Node* self = node();
  const Rect own = self->LocalRect();
  const float rowHeight = itemHeight > 0 ? itemHeight : own.h;

  // Blocker: covers the whole outermost canvas, just below the list.
  Node* blocker = w->CreateNode("Blocker", self);
  if (Node* screen = OuterCanvasNode(self)) {
    blocker->SetSize(screen->size());
    Rect sr = screen->LocalRect();
    // The blocker is a child of the dropdown, so it is centred on the canvas through world
    // coordinates. The centre comes from the rectangle: x = -500 with width 1000 gives 0.
    Vec2 centre = screen->LocalToWorld({sr.x + sr.w / 2, sr.y + sr.h / 2});
    blocker->SetWorldPosition({centre.x, centre.y, 0});
  }
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->overrideSorting = true;
  blockerCanvas->sortingOrder = kListSortingOrder - 1;
  // Raycasts only find graphics, so the blocker needs an image even though it is fully
  // transparent.
  blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
  // The callbacks below capture this; the lifetime reference keeps them from running once the
  // dropdown is gone.
  LifetimeRef life = Life();
  blocker->AddComponent<DropdownCatcher>()->onDown = [this, life] {
    if (life.Alive()) Hide();
  };

  // The list hangs from the dropdown's bottom edge, one row per option.
  Node* list = w->CreateNode("Dropdown List", self);
  const float listHeight = rowHeight * static_cast<float>(options.size());
  list->SetSize({own.w, listHeight});
  // With the pivot at the top centre, the list grows downwards from the position set next.
  list->SetPivot({0.5f, 1});
  list->SetLocalPosition(own.x + own.w / 2, own.y);
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = kListSortingOrder;
  list->AddComponent<Image>()->color = listColor;
  list->AddComponent<DropdownCatcher>();
  for (size_t i = 0; i < options.size(); ++i) {
    Node* row = w->CreateNode("Item " + std::to_string(i) + ": " + options[i], list);
    row->SetSize({own.w, rowHeight});
    // Row centres lie half a row below each row's top edge: for a height of 40 they are at -20,
    // -60, -100.
    row->SetLocalPosition(0, -rowHeight * (static_cast<float>(i) + 0.5f));
    row->AddComponent<Image>()->color = itemColor;
    auto* button = row->AddComponent<Button>();
    button->transition = Transition::ColorTint;
    const int index = static_cast<int>(i);
    button->onClick.AddListener(
        [this, index] {
          SetValue(index);
          Hide();
        },
        life);
    Node* label = w->CreateNode("Item Label", row);
    label->SetSize({own.w, rowHeight});
    auto* text = label->AddComponent<Text>();
    text->text = options[i];
    text->fontSize = fontSize;
    text->color = textColor;
    text->richText = false;
  }
  list_ = NodeRef(list);
  blocker_ = NodeRef(blocker);
}

// Harmless when the list is closed. Clearing the references makes isExpanded false at once,
// whenever the nodes themselves go away.
void Dropdown::Hide() {
  if (Node* n = list_.Get()) n->Destroy();
  if (Node* n = blocker_.Get()) n->Destroy();
  list_ = NodeRef();
  blocker_ = NodeRef();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Awake() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // Disabling only the component leaves its child nodes active, so an open list has to be removed
  // here.
  Hide();
}

void Dropdown::Configure(Properties& p) {
  Selectable::Configure(p);
  p.Get("options", options);
  int v = value_;
  p.Get("value", v);
  // The options are read first because the clamp depends on their count. The value is set
  // directly, so loading a template sends no event.
  value_ = std::clamp(v, 0, std::max(0, static_cast<int>(options.size()) - 1));
  if (p.Get("captionText", captionText) && !captionText.Get()->GetComponent<Text>())
    p.Fail("captionText", "names a node without a Text");
  p.Get("itemHeight", itemHeight);
  p.Get("fontSize", fontSize);
  p.Get("listColor", listColor);
  p.Get("itemColor", itemColor);
  p.Get("textColor", textColor);
}

}  // namespace bs
