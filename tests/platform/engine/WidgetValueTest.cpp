/*
 * Checks the widgets that hold a value: sliders, text fields and dropdowns. Each scene builds one
 * kind of widget, binds its parts through NodeRef and records what its listeners are told, so a
 * test can compare the value, the parts on screen and the reports. Pointer, key and text events
 * are queued on the scene's Input and take effect when a frame is stepped. Text reaches a field
 * only while it has the focus, so the field tests tap it before they type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

// A 400 x 40 slider from 0 to 10 at the origin, with a fill inside an offset fill area and a
// handle.
struct SliderScene : UiTestScene {
  Slider* slider;
  Node* fill;
  Node* handle;
  std::vector<float> seen;
  SliderScene() {
    Node* n = Box(nullptr, "Slider", {0, 0}, {400, 40});
    Node* area = world.CreateNode("Fill Area", n);
    // The offset makes the slider's space and the fill's parent space differ, so a fill placed
    // without converting between them would be 10 units off.
    area->SetLocalPosition(10, 0);
    fill = world.CreateNode("Fill", area);
    handle = world.CreateNode("Handle", n);
    slider = n->AddComponent<Slider>();
    slider->fill = NodeRef(fill);
    slider->handle = NodeRef(handle);
    slider->SetRange(0, 10);
    slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
  }
};

TEST(SliderTest, PressAndDragSetTheValueAlongTheRect) {
  struct Case {
    const char* name;
    Slider::Direction direction;
    bool whole;
    std::vector<Vec2> path;  // press at the first point, drag through the rest
    float value;
  };
  using D = Slider::Direction;
  // The value is the pointer's share of the 400 units times the range: x = 100 gives 300 / 400 *
  // 10 = 7.5, or 2.5 from right to left. With whole numbers x = -96 gives 2.6, which rounds to 3.
  // A pointer beyond either end gives that end's value.
  const Case cases[] = {
      {"press at the start", D::LeftToRight, false, {{-200, 0}}, 0},
      {"press in the middle", D::LeftToRight, false, {{0, 0}}, 5},
      {"drag to three quarters", D::LeftToRight, false, {{0, 0}, {50, 0}, {100, 0}}, 7.5f},
      {"drag past the end, even off the rect", D::LeftToRight, false, {{0, 0}, {900, 300}}, 10},
      {"drag past the start", D::LeftToRight, false, {{0, 0}, {-900, 0}}, 0},
      {"whole numbers round", D::LeftToRight, true, {{-96, 0}}, 3},
      {"right to left", D::RightToLeft, false, {{100, 0}}, 2.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SliderScene s;
    s.slider->direction = c.direction;
    s.slider->SetWholeNumbers(c.whole);
    s.Down(c.path.front());
    // Starts at 1 because the first point was the press.
    for (size_t i = 1; i < c.path.size(); ++i) s.Drag(c.path[i]);
    s.Up(c.path.back());
    EXPECT_FLOAT_EQ(s.slider->value(), c.value);
    // The slider starts at 0, so a press at its start changes nothing and need not report; a case
    // that ends elsewhere must have reported its final value last.
    if (c.value != 0) {
      ASSERT_FALSE(s.seen.empty());
      EXPECT_FLOAT_EQ(s.seen.back(), c.value);
    }
  }
}

// The slider keeps its default range of 0 to 1. A press at y = 100 is 300 of 400 units above the
// lower edge, so 0.75 from the bottom and 0.25 from the top.
TEST(SliderTest, VerticalSliderReadsTheHeight) {
  UiTestScene s;
  auto* slider = s.Box(nullptr, "Volume", {0, 0}, {40, 400})->AddComponent<Slider>();
  slider->direction = Slider::Direction::BottomToTop;
  s.Down({0, 100});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  s.Up({0, 100});
  slider->direction = Slider::Direction::TopToBottom;
  s.Down({0, 100});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST(SliderTest, ValuesAreClampedAndOnlyChangesAreSent) {
  SliderScene s;
  s.slider->SetValue(12);
  s.slider->SetValue(10);
  s.slider->SetValue(-3);
  s.slider->SetValue(4, false);
  // 12 is held to 10 and sent, 10 is no change, -3 becomes 0 and is sent, and the quiet 4 is
  // stored without a call.
  EXPECT_EQ(s.seen, (std::vector<float>{10, 0}));
  EXPECT_FLOAT_EQ(s.slider->value(), 4);
  EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0.4f);
  s.slider->SetRange(5, 8);  // the value is pulled into the new range
  EXPECT_FLOAT_EQ(s.slider->value(), 5);
}

// At 2.5 of 10 the fill is a quarter of 400, so 100 wide. Its centre lies 50 past the start edge,
// at -210 + 50 = -160 in the area's space, while the handle stands at -200 + 100 = -100 in the
// slider's own.
TEST(SliderTest, FillGrowsFromTheStartEdgeAndTheHandleSitsOnTheValue) {
  SliderScene s;
  s.slider->SetValue(2.5f);
  // The fill area is 10 units right of the slider: its start edge is at -210 there.
  EXPECT_FLOAT_EQ(s.fill->size().x, 100);
  EXPECT_FLOAT_EQ(s.fill->localPosition().x, -160);
  EXPECT_FLOAT_EQ(s.handle->localPosition().x, -100);
  s.slider->SetValue(10);
  EXPECT_FLOAT_EQ(s.fill->size().x, 400);
  EXPECT_FLOAT_EQ(s.fill->localPosition().x, -10);
  EXPECT_FLOAT_EQ(s.handle->localPosition().x, 200);
  s.slider->interactable = false;
  // On an active slider this press would set 0; the value must stay at 10.
  s.Down({-200, 0});
  EXPECT_FLOAT_EQ(s.slider->value(), 10);
}

// What fields reported; a base of the scenes below, so it outlives their worlds (a field still
// focused when the world goes reports its end of edit).
struct FieldLog {
  // FieldScene fills the first two. FormScene writes to events alone, so that ends and submits
  // from several fields keep their order in one list.
  std::vector<std::string> changes, ends, events;
};

// A text field with its label and placeholder over a background.
struct FieldScene : FieldLog, UiTestScene {
  InputField* field;
  Node* placeholder;
  Text* label;
  FieldScene() {
    // Gives a tap beside the field something to land on.
    Box(nullptr, "Back", {0, 0}, {1080, 2340});
    Node* n = Box(nullptr, "Email", {0, 0}, {600, 100});
    label = world.CreateNode("Text", n)->AddComponent<Text>();
    placeholder = world.CreateNode("Placeholder", n);
    field = n->AddComponent<InputField>();
    field->textComponent = NodeRef(label->node());
    field->placeholder = NodeRef(placeholder);
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  void Type(const std::string& utf8) {
    input.PushText(utf8);
    Frame();
  }
  void Press(Key key) {
    input.PushKey(key);
    Frame();
  }
};

TEST(InputFieldTest, TypingFollowsTheContentTypeAndTheLimit) {
  struct Case {
    const char* name;
    InputField::ContentType type;
    int limit;
    std::vector<std::string> typed;
    std::string text;
  };
  using T = InputField::ContentType;
  // A limit of 0 means no limit. Characters are judged one by one against the text so far, and a
  // refused one is skipped without stopping the rest: after "@.x" only x is in, so the @ of "@y"
  // is then accepted. "héllo" is five characters in six bytes and just fits a limit of 5.
  const Case cases[] = {
      {"anything goes", T::Standard, 0, {"Hi there!", " ไทย"}, "Hi there! ไทย"},
      {"control characters are dropped", T::Standard, 0, {"a\tb\nc"}, "abc"},
      {"email keeps what an address may hold",
       T::Email,
       0,
       {"john doe@@mail..com"},
       "johndoe@mail.com"},
      {"email cannot start with @ or .", T::Email, 0, {"@.x", "@y"}, "x@y"},
      {"email refuses a dot right after @", T::Email, 0, {"a@.b"}, "a@b"},
      {"integer takes digits and a leading minus", T::Integer, 0, {"-12a3-4"}, "-1234"},
      {"limit counts characters, not bytes", T::Standard, 5, {"héllo", " world"}, "héllo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FieldScene s;
    s.field->contentType = c.type;
    s.field->characterLimit = c.limit;
    s.Tap({0, 0});
    // Without focus the typing below would be lost and each later check would fail for the wrong
    // reason.
    ASSERT_TRUE(s.field->isFocused());
    for (const auto& t : c.typed) s.Type(t);
    EXPECT_EQ(s.field->text(), c.text);
    EXPECT_EQ(s.label->text, c.text);
  }
}

TEST(InputFieldTest, EditingEndsOnEnterOrAPressElsewhere) {
  FieldScene s;
  s.Type("ignored while not focused");
  EXPECT_EQ(s.field->text(), "");
  EXPECT_TRUE(s.placeholder->activeSelf());
  s.Tap({0, 0});
  s.Type("né");
  EXPECT_FALSE(s.placeholder->activeSelf());
  s.Press(Key::Backspace);  // removes the whole two-byte é
  EXPECT_EQ(s.field->text(), "n");
  s.Press(Key::Enter);
  EXPECT_FALSE(s.field->isFocused());
  EXPECT_EQ(s.ends, (std::vector<std::string>{"n"}));
  s.Tap({0, 0});
  // The field still holds "n" from the first edit, and the new letter goes in after it.
  s.Type("o");
  s.Tap({0, 800});
  EXPECT_FALSE(s.field->isFocused());
  EXPECT_EQ(s.ends, (std::vector<std::string>{"n", "no"}));
  // Backspace reports a change like typing does; the text sent before the field had the focus left
  // no trace.
  EXPECT_EQ(s.changes, (std::vector<std::string>{"né", "n", "no"}));
}

TEST(InputFieldTest, SetTextShowsItAndTypedMarkupStaysLiteral) {
  FieldScene s;
  // SetText needs no focus or frame to update the label and placeholder, and it reports to
  // onValueChanged as typing does.
  s.field->SetText("a@b.c");
  EXPECT_EQ(s.label->text, "a@b.c");
  EXPECT_FALSE(s.placeholder->activeSelf());
  s.field->SetText("");
  EXPECT_TRUE(s.placeholder->activeSelf());
  s.Tap({0, 0});
  s.Type("<color=#FF0000>x");
  // With rich text off the label shows the typed tag as plain characters.
  EXPECT_FALSE(s.label->richText);
  EXPECT_EQ(s.changes, (std::vector<std::string>{"a@b.c", "", "<color=#FF0000>x"}));
}

// One step of an edit: a key, or text typed when `text` is set.
struct EditStep {
  // Not read when text is set, so Typed() can pass any key here.
  Key key = Key::Escape;
  const char* text = nullptr;
};
EditStep Typed(const char* text) { return {Key::Escape, text}; }
EditStep Pressed(Key key) { return {key, nullptr}; }

TEST(InputFieldTest, TheCaretEditsWhereItStandsOneCharacterAtATime) {
  struct Case {
    const char* name;
    InputField::ContentType type;
    int limit;
    std::vector<EditStep> steps;
    std::string text;
    size_t caret;  // bytes
  };
  using T = InputField::ContentType;
  // Steps move the caret by whole characters, but the expected caret is a byte offset: ñ takes 2
  // bytes and 😀 takes 4, so one step right from the start of "ñ😀" gives 2. A refused character
  // leaves the caret where it was: in "a@b" the dot is tried at offsets 2 and 1, on both sides of
  // the @, and the caret ends at 1.
  const Case cases[] = {
      {"backspace removes one code point, not one byte",
       T::Standard,
       0,
       {Typed("añ😀"), Pressed(Key::Backspace), Pressed(Key::Backspace)},
       "a",
       1},
      {"typing goes in at the caret",
       T::Standard,
       0,
       {Typed("ac"), Pressed(Key::Left), Typed("b")},
       "abc",
       2},
      {"home and end",
       T::Standard,
       0,
       {Typed("bc"), Pressed(Key::Home), Typed("a"), Pressed(Key::End), Typed("d")},
       "abcd",
       4},
      {"delete removes the character after the caret",
       T::Standard,
       0,
       {Typed("ñb"), Pressed(Key::Home), Pressed(Key::Delete)},
       "b",
       0},
      {"left and right step over whole characters",
       T::Standard,
       0,
       {Typed("ñ😀"), Pressed(Key::Left), Pressed(Key::Left), Pressed(Key::Right)},
       "ñ😀",
       2},
      {"backspace at the start and delete at the end change nothing",
       T::Standard,
       0,
       {Typed("ab"), Pressed(Key::Delete), Pressed(Key::Home), Pressed(Key::Backspace)},
       "ab",
       0},
      {"an email refuses a dot next to the @ on either side",
       T::Email,
       0,
       {Typed("a@b"), Pressed(Key::Left), Typed("."), Pressed(Key::Left), Typed(".")},
       "a@b",
       1},
      {"an integer takes its minus only at the start",
       T::Integer,
       0,
       {Typed("12"), Pressed(Key::Left), Typed("-"), Pressed(Key::Home), Typed("-")},
       "-12",
       1},
      {"the limit holds wherever the caret is",
       T::Standard,
       3,
       {Typed("abc"), Pressed(Key::Home), Typed("x")},
       "abc",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FieldScene s;
    s.field->contentType = c.type;
    s.field->characterLimit = c.limit;
    s.Tap({0, 0});
    for (const EditStep& step : c.steps) {
      // A set text wins over the key, which is only a filler in such a step.
      if (step.text) {
        s.Type(step.text);
      } else {
        s.Press(step.key);
      }
    }
    EXPECT_EQ(s.field->text(), c.text);
    EXPECT_EQ(s.label->text, c.text);
    EXPECT_EQ(s.field->caretPosition(), c.caret);
  }
}

// A composition is drawn in the label at the caret but stays out of text() and is not reported as
// a change. Committed text replaces it and is reported once.
TEST(InputFieldTest, AnInputMethodsCompositionShowsAtTheCaretUntilItIsCommitted) {
  FieldScene s;
  s.Tap({0, 0});
  s.Type("ab");
  s.Press(Key::Left);
  // The 1 places the caret after the first character of the composition, so the displayed caret is
  // 1 byte for "a" plus 3 for "に", which is 4.
  s.input.PushComposition("にほ", 1);
  s.Frame();
  EXPECT_EQ(s.field->text(), "ab");
  EXPECT_EQ(s.label->text, "aにほb");
  EXPECT_EQ(s.field->DisplayCaret(), std::string("aに").size());
  // The input method owns the editing keys while it composes.
  s.Press(Key::Backspace);
  // Outside a composition Enter would end the edit; here the focus must stay.
  s.Press(Key::Enter);
  EXPECT_EQ(s.label->text, "aにほb");
  EXPECT_TRUE(s.field->isFocused());
  s.Type("日本");  // committed: replaces the composition
  EXPECT_EQ(s.field->text(), "a日本b");
  EXPECT_EQ(s.field->composition(), "");
  EXPECT_EQ(s.field->caretPosition(), std::string("a日本").size());
  EXPECT_EQ(s.changes, (std::vector<std::string>{"ab", "a日本b"}));

  // A composition in an empty field hides the placeholder; one left uncommitted goes with the
  // focus.
  FieldScene empty;
  empty.Tap({0, 0});
  empty.input.PushComposition("か", 1);
  empty.Frame();
  EXPECT_FALSE(empty.placeholder->activeSelf());
  // The press elsewhere ends the edit, and the end reports the committed text, which is empty, not
  // the composition.
  empty.Tap({0, 800});
  EXPECT_EQ(empty.label->text, "");
  EXPECT_TRUE(empty.placeholder->activeSelf());
  EXPECT_EQ(empty.ends, (std::vector<std::string>{""}));
}

TEST(InputFieldTest, TheCaretBlinksWhileFocusedAndEveryEditShowsItAgain) {
  FieldScene s;
  EXPECT_FALSE(s.field->caretVisible());
  s.Tap({0, 0});
  EXPECT_TRUE(s.field->caretVisible());
  // Frames in half a blink at 60 frames a second; the cast drops any fraction.
  const int halfBlink = static_cast<int>(InputField::kCaretBlinkSeconds / 2 * 60);
  for (int i = 0; i < halfBlink; ++i) s.Frame();
  EXPECT_FALSE(s.field->caretVisible());
  // Typing shows the caret and starts the blink afresh, which is why a full half blink must pass
  // again before it hides.
  s.Type("x");
  EXPECT_TRUE(s.field->caretVisible());
  for (int i = 0; i < halfBlink; ++i) s.Frame();
  EXPECT_FALSE(s.field->caretVisible());
  for (int i = 0; i < halfBlink; ++i) s.Frame();
  EXPECT_TRUE(s.field->caretVisible());
  // The caret is in its visible half here, so it is the end of the edit that hides it, not the
  // blink.
  s.Press(Key::Enter);
  EXPECT_FALSE(s.field->caretVisible());
}

// Two windows: the first with three fields (the middle one hidden), the second with one.
struct FormScene : FieldLog, UiTestScene {
  // Same order as places below, so an index names the field: 1 is the hidden one and 3 the one in
  // the other window.
  std::vector<InputField*> fields;
  FormScene() {
    // A root node with its own Canvas counts as a separate window for Tab.
    Node* other = world.CreateNode("Other");
    other->AddComponent<Canvas>();
    const struct {
      Node* parent;
      float y;
      bool active;
    } places[] = {
        {canvas, 300, true}, {canvas, 100, false}, {canvas, -100, true}, {other, -300, true}};
    for (const auto& p : places) {
      Node* n = Box(p.parent, "Field", {0, p.y}, {600, 100});
      InputField* field = n->AddComponent<InputField>();
      field->onEndEdit.AddListener([this](const std::string& t) { events.push_back("end " + t); });
      field->onSubmit.AddListener(
          [this](const std::string& t) { events.push_back("submit " + t); });
      n->SetActive(p.active);
      fields.push_back(field);
    }
  }
  // Index of the first focused field, or -1 when none has the focus.
  int Focused() const {
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i]->isFocused()) return static_cast<int>(i);
    return -1;
  }
  void Press(Key key) {
    input.PushKey(key);
    Frame();
  }
};

TEST(InputFieldTest, TabGoesRoundTheFieldsOfTheWindowAndEnterEndsTheEditThenSubmits) {
  FormScene s;
  s.Tap({0, 300});
  ASSERT_EQ(s.Focused(), 0);
  s.Press(Key::Tab);  // past the hidden one
  EXPECT_EQ(s.Focused(), 2);
  EXPECT_EQ(s.input.selected(), s.fields[2]->node());
  s.Press(Key::Tab);  // round to the first again, never into the other window
  EXPECT_EQ(s.Focused(), 0);
  // No frame is stepped here, so the text and the Enter below arrive in the same one. The text
  // must be taken first for the edit to end with "me".
  s.input.PushText("me");
  s.Press(Key::Enter);
  EXPECT_EQ(s.Focused(), -1);
  EXPECT_EQ(s.input.selected(), nullptr);
  // The two empty ends come from the Tabs, which leave a field without submitting it. Enter gives
  // both, the end first.
  EXPECT_EQ(s.events, (std::vector<std::string>{"end ", "end ", "end me", "submit me"}));
  // Alone in its window, a field keeps the keyboard on Tab.
  s.Tap({0, -300});
  s.Press(Key::Tab);
  EXPECT_EQ(s.Focused(), 3);
}

// A dropdown of three languages at (0, 500) with its caption.
struct DropdownScene : UiTestScene {
  Dropdown* dropdown;
  Text* caption;
  std::vector<int> seen;
  DropdownScene() {
    Box(nullptr, "Back", {0, 0}, {1080, 2340});
    Node* n = Box(nullptr, "Language", {0, 500}, {400, 80});
    caption = world.CreateNode("Label", n)->AddComponent<Text>();
    dropdown = n->AddComponent<Dropdown>();
    dropdown->options = {"English", "ไทย", "العربية"};
    dropdown->captionText = NodeRef(caption->node());
    // The options were assigned as a plain field, so the caption has to be told to show the first
    // one.
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.AddListener([this](int v) { seen.push_back(v); });
  }
  // Goes through the local rect, so the result is the middle of the node in world space wherever
  // its pivot is.
  Vec2 Centre(Node* n) const {
    Rect r = n->LocalRect();
    return n->LocalToWorld({r.x + r.w / 2, r.y + r.h / 2});
  }
};

TEST(DropdownTest, PickingARowSetsTheValueAndClosesTheList) {
  DropdownScene s;
  EXPECT_EQ(s.caption->text, "English");
  s.Tap({0, 500});
  ASSERT_TRUE(s.dropdown->isExpanded());
  // Rows are named by their index from 0 and the option's text, so "Item 1" is the second option.
  Node* row = s.dropdown->list()->Find("Item 1: ไทย");
  ASSERT_NE(row, nullptr);
  EXPECT_NE(s.dropdown->list()->Find("Item 2: العربية"), nullptr);
  // Rows hang below the dropdown, one row height each.
  EXPECT_NEAR(s.Centre(row).y, 500 - 40 - 80 - 40, 1e-3f);
  // The row's centre is at y = 340: the dropdown's lower edge is at 460, the first row takes 80
  // and half of the second another 40.
  s.Tap(s.Centre(row));
  EXPECT_FALSE(s.dropdown->isExpanded());
  EXPECT_EQ(s.dropdown->value(), 1);
  EXPECT_EQ(s.caption->text, "ไทย");
  EXPECT_EQ(s.seen, (std::vector<int>{1}));
  // The list and the blocker were children of the dropdown's node; both must be gone once it has
  // closed.
  EXPECT_EQ(s.world.Find("Canvas/Language/Dropdown List"), nullptr);
  EXPECT_EQ(s.world.Find("Canvas/Language/Blocker"), nullptr);
}

TEST(DropdownTest, APressOutsideClosesWithoutChoosing) {
  DropdownScene s;
  s.Tap({0, 500});
  ASSERT_TRUE(s.dropdown->isExpanded());
  s.Tap({0, -900});
  EXPECT_FALSE(s.dropdown->isExpanded());
  EXPECT_EQ(s.dropdown->value(), 0);
  s.Tap({0, 500});  // and it opens again
  EXPECT_TRUE(s.dropdown->isExpanded());
  s.Tap({0, 500});  // a press on the dropdown itself lands on the blocker: closed
  EXPECT_FALSE(s.dropdown->isExpanded());
  EXPECT_TRUE(s.seen.empty());
}

TEST(DropdownTest, ValuesAreClampedToTheOptions) {
  DropdownScene s;
  s.dropdown->SetValue(7);
  s.dropdown->SetValue(2);
  s.dropdown->SetValue(-1);
  s.dropdown->SetValueWithoutNotify(1);
  // 7 is held to 2 and sent, 2 again is no change, and -1 becomes 0 and is sent. The quiet 1 adds
  // no call but still updates the caption.
  EXPECT_EQ(s.seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(s.caption->text, "ไทย");
}

}  // namespace
}  // namespace bs
