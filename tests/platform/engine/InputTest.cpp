/*
 * Checks how queued pointer, key and text events reach components. Small handler components write
 * each call into a shared Journal, and a test compares the whole journal, so order, missing calls
 * and extra calls are all covered at once. Events wait in Input until a frame delivers them: a
 * press is raycast to a node, goes up to the nearest node with a handler, and may then become a
 * click or a drag. Polling flags and focus are read from Input directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

using Journal = std::vector<std::string>;

// Writes every pointer event it gets as "<tag>.<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  // The journal is borrowed, not owned, and must outlive every event sent to this component.
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }

 private:
  void Log(const char* what) { journal_->push_back(tag_ + "." + what); }
  Journal* journal_;
  std::string tag_;
};

class Dragger : public Component,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
 public:
  // Has to be set before the first drag, because the handlers use it without a null check.
  Journal* journal = nullptr;
  Vec2 total{};
  void OnBeginDrag(PointerEventData&) override { journal->push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    journal->push_back("drag");
    // Adds up the movement reported, so a test can see whether any of it was lost or counted
    // twice.
    total = total + e.delta;
  }
  void OnEndDrag(PointerEventData&) override { journal->push_back("end"); }
};

// Having ISelectHandler is what lets a pressed node take the focus; the calls it gets after that
// show what reaches a focused node.
class Focusable : public Component, public ISelectHandler {
 public:
  Journal* journal = nullptr;
  void OnSelect() override { journal->push_back("select"); }
  void OnDeselect() override { journal->push_back("deselect"); }
  void OnTextInput(std::string_view utf8) override {
    journal->push_back("text:" + std::string(utf8));
  }
  void OnKey(Key key) override {
    // Writes the key's number, so the expected "key:2" depends on the position of Backspace in the
    // enum.
    journal->push_back("key:" + std::to_string(static_cast<int>(key)));
  }
};

class InputTest : public ::testing::Test {
 protected:
  UiTestScene s;
  Journal journal;
};

TEST_F(InputTest, EventsBubbleToTheNearestHandlerAndReachEveryHandlerOnIt) {
  Node* panel = s.Box(nullptr, "Panel", {0, 0}, {600, 600});
  panel->AddComponent<Recorder>(&journal, "panel");
  Node* card = s.Box(panel, "Card", {0, 0}, {400, 400});
  card->AddComponent<Recorder>(&journal, "card1");
  card->AddComponent<Recorder>(&journal, "card2");
  s.Box(card, "Icon");  // no handler of its own
  // Icon is on top and is hit, but down, up and click move on to Card and stop there, so the panel
  // never sees them. Enter and exit go to the whole chain of parents, which is why the panel does
  // get those. Both recorders on Card are called, in the order they were added.
  s.Tap({0, 0});
  // Enters run from the outermost node in, exits from the hit node out (a finger leaves on up).
  EXPECT_EQ(journal, (Journal{"panel.enter", "card1.enter", "card2.enter", "card1.down",
                              "card2.down", "card1.up", "card2.up", "card1.click", "card2.click",
                              "card1.exit", "card2.exit", "panel.exit"}));
}

TEST_F(InputTest, ADisabledHandlerIsPassedOverForTheNextOneUp) {
  Node* panel = s.Box(nullptr, "Panel", {0, 0}, {600, 600});
  panel->AddComponent<Recorder>(&journal, "panel");
  Node* card = s.Box(panel, "Card");
  // Switched off, the recorder gets no enter either, and the press goes on to the panel as if the
  // card had no handler.
  card->AddComponent<Recorder>(&journal, "card")->SetEnabled(false);
  s.Down({0, 0});
  EXPECT_EQ(journal, (Journal{"panel.enter", "panel.down"}));
}

TEST_F(InputTest, PollingFlagsLastForTheFrameOfTheEventOnly) {
  s.Down({0, 0});
  EXPECT_TRUE(s.input.GetPointerDown());
  EXPECT_TRUE(s.input.GetPointer());
  EXPECT_FALSE(s.input.GetPointerUp());
  s.Frame();
  // The down flag covers one frame only, while GetPointer stays true as long as the finger is
  // held.
  EXPECT_FALSE(s.input.GetPointerDown());
  EXPECT_TRUE(s.input.GetPointer());
  s.Up({5, 5});
  EXPECT_FALSE(s.input.GetPointerDown());
  EXPECT_FALSE(s.input.GetPointer());
  EXPECT_TRUE(s.input.GetPointerUp());
  EXPECT_EQ(s.input.pointerPosition(), (Vec2{5, 5}));
  s.Frame();
  EXPECT_FALSE(s.input.GetPointerUp());
  // A tap inside one frame still shows as a press that frame.
  s.input.PushPointer(Input::PointerType::Down, {0, 0});
  s.input.PushPointer(Input::PointerType::Up, {0, 0});
  s.Frame();
  EXPECT_TRUE(s.input.GetPointerDown());
  EXPECT_TRUE(s.input.GetPointerUp());
}

TEST_F(InputTest, TheDragHandlerChosenAtPressKeepsTheDragAnywhere) {
  Node* strip = s.Box(nullptr, "Strip");
  auto* dragger = strip->AddComponent<Dragger>();
  dragger->journal = &journal;
  s.Down({0, 0});
  s.Drag({4, 0});  // under the threshold: not a drag yet
  EXPECT_TRUE(journal.empty());
  // This move crosses the threshold and brings both begin and the first drag; the earlier 4-unit
  // move sent nothing.
  s.Drag({30, 0});
  s.Drag({500, 800});  // far outside the strip
  s.Up({500, 800});
  EXPECT_EQ(journal, (Journal{"begin", "drag", "drag", "end"}));
  // Movement is counted from the last position, not from the press: 30 - 4 = 26, then 500 - 30 =
  // 470, together 496. The 4 units spent under the threshold are not handed in later.
  EXPECT_EQ(dragger->total, (Vec2{496, 800}));
}

TEST_F(InputTest, ADestroyedDragTargetSilentlyStopsReceiving) {
  Node* strip = s.Box(nullptr, "Strip");
  strip->AddComponent<Dragger>()->journal = &journal;
  s.Down({0, 0});
  s.Drag({50, 0});
  // The drag is still open here. After the node is gone neither further drags nor an end arrive,
  // so a handler cannot count on OnEndDrag for its cleanup.
  strip->Destroy();
  s.Frame();
  s.Drag({100, 0});
  s.Up({100, 0});
  EXPECT_EQ(journal, (Journal{"begin", "drag"}));
}

TEST_F(InputTest, ADragTakenByAnAncestorCancelsTheClickOfTheControlUnderIt) {
  Node* list = s.Box(nullptr, "List", {0, 0}, {600, 600});
  list->AddComponent<Dragger>()->journal = &journal;
  s.Box(list, "Row")->AddComponent<Recorder>(&journal, "row");
  s.Down({0, 0});
  s.Drag({0, 30});
  s.Up({0, 0});
  // The row gets its up as soon as the list takes over the drag, before begin, so it does not stay
  // pressed. No click follows, although the finger is lifted over the row again. The exit comes
  // last, when the finger leaves.
  EXPECT_EQ(journal,
            (Journal{"row.enter", "row.down", "row.up", "begin", "drag", "end", "row.exit"}));
}

TEST_F(InputTest, KeysAndTextGoToTheFocusedNodeUntilAPressElsewhere) {
  Node* field = s.Box(nullptr, "Field", {0, 0});
  field->AddComponent<Focusable>()->journal = &journal;
  s.Box(nullptr, "Other", {0, 500});
  // Text without a focused node is dropped, not kept for the next one, so it must not show up in
  // the journal.
  s.input.PushText("ignored: nothing focused");
  s.Frame();
  s.Tap({0, 0});
  EXPECT_EQ(s.input.selected(), field);
  s.input.PushText("hé");
  // Text and key are queued in one frame and must arrive in the order they were pushed.
  s.input.PushKey(Key::Backspace);
  s.Frame();
  EXPECT_TRUE(s.input.GetKeyDown(Key::Backspace));
  EXPECT_FALSE(s.input.GetKeyDown(Key::Enter));
  // Other has no select handler, so pressing it clears the focus instead of moving it. The
  // deselect is the field's last call, and "late" goes nowhere.
  s.Tap({0, 500});
  EXPECT_EQ(s.input.selected(), nullptr);
  s.input.PushText("late");
  s.Frame();
  EXPECT_EQ(journal, (Journal{"select", "text:hé", "key:2", "deselect"}));
}

TEST_F(InputTest, EventsPushedWhileDeliveringWaitForTheNextFrame) {
  class Repress : public Component, public IPointerDownHandler, public IPointerUpHandler {
   public:
    Input* input = nullptr;
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {
      // Pushes a new press while the queue is being delivered, which must neither disturb the
      // current pass nor be handled in it.
      input->PushPointer(Input::PointerType::Down, {0, 0});
    }
  };
  s.Box(nullptr, "Box")->AddComponent<Repress>()->input = &s.input;
  s.Tap({0, 0});
  // Were the new press taken in the same frame, the pointer would count as held here. The next
  // frame delivers it as an ordinary press.
  EXPECT_FALSE(s.input.GetPointer());
  s.Frame();
  EXPECT_TRUE(s.input.GetPointerDown());
}

TEST_F(InputTest, RaycastAndAttachmentAreReachableFromTheWorld) {
  EXPECT_EQ(Input::Of(&s.world), &s.input);
  World other;
  // A world without an attached Input gives null, so code that looks it up this way has to check.
  EXPECT_EQ(Input::Of(&other), nullptr);
  Node* box = s.Box(nullptr, "Box");
  EXPECT_EQ(s.input.Raycast({0, 0}), box);
  EXPECT_EQ(s.input.Raycast({0, 400}), nullptr);
}

}  // namespace
}  // namespace bs
