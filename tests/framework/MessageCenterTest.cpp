/*
 * Tests the static message registry: listeners are added under a name, and a dispatch calls those
 * of that name in registration order with one shared entity. Recorder objects append what they saw
 * to one journal, so a single comparison checks who ran, in what order and with which payload.
 * Hooks run inside a call to alter the registry, dispatch again, throw or end another owner's life
 * while a dispatch is under way. The registry is global, so the fixture clears it around each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/MessageCenter.h"

namespace bs {
namespace {

// Records its calls into a shared journal; optional hooks run inside a call so a test can change
// the registry while a dispatch is in progress.
class Recorder : public testing::Owner {
 public:
  Recorder(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}

  // Writes one entry per call: "a:none" for no entity, "a:novalue" for an entity without Value,
  // "a:7" when argument 0 is the int 7, and the bare name when it is not an int. The entry goes in
  // before the hook runs, so a hook that throws or dispatches again still leaves this call's entry
  // first.
  void OnMessage(const MessageEntity* entity) {
    std::string seen = name_;
    if (!entity) {
      seen += ":none";
    } else if (!entity->Value) {
      seen += ":novalue";
    } else if (const int* first = entity->Arg<int>(0)) {
      seen += ":" + std::to_string(*first);
    }
    journal_.push_back(seen);
    if (hook) hook();
  }
  void Other(const MessageEntity*) { journal_.push_back(name_ + ":other"); }

  // Builds a new delivery on each call, so removing with a second Listener() works only because
  // deliveries are matched by owner and operation, not by identity.
  DelMessageDelivery Listener() { return {this, &Recorder::OnMessage}; }

  std::function<void()> hook;

 private:
  std::string name_;
  // Held by reference, so the journal must outlive the recorder.
  std::vector<std::string>& journal_;
};

class MessageCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageCenter::ClearMsgListener(); }
  void TearDown() override { MessageCenter::ClearMsgListener(); }

  // Declared before the recorders, which bind to it and are destroyed before it.
  std::vector<std::string> journal;
  Recorder a{"a", journal};
  Recorder b{"b", journal};
  Recorder c{"c", journal};
};

TEST_F(MessageCenterTest, UnknownOrEmptyNamesAreSilentNoOps) {
  testing::FrameworkLog log;
  MessageCenter::AddMsgListener("Known", a.Listener());
  MessageCenter::DispatchMessage("NeverRegistered");
  MessageCenter::DispatchMessage("");
  MessageCenter::DispatchMessage("known");  // names are case-sensitive
  EXPECT_TRUE(journal.empty());
  // An unknown name is not even logged, so a mistyped one gives no sign.
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(MessageCenterTest, ListenersRunInRegistrationOrderWithTheSameEntity) {
  MessageCenter::AddMsgListener("M", b.Listener());
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::AddMsgListener("M", c.Listener());
  MessageCenter::DispatchMessage("M", MessageEntity::Of(7));
  EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "c:7"}));
}

TEST_F(MessageCenterTest, PayloadShapes) {
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::DispatchMessage("M");
  // Here an entity is passed but has no Value, unlike the call above, where the listener gets a
  // null pointer.
  MessageCenter::DispatchMessage("M", MessageEntity(std::nullopt, {}));
  // The recorder reads argument 0 alone, so the extra string does not show in the journal.
  MessageCenter::DispatchMessage("M", MessageEntity::Of(3, std::string("x")));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:none", "a:novalue", "a:3"}));
}

TEST_F(MessageCenterTest, DuplicatesRunTwiceAndOneRemovalLeavesOne) {
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::DispatchMessage("M", MessageEntity::Of(1));
  // Takes away one of the two equal registrations, so payload 2 is journalled once and payload 3
  // not at all.
  MessageCenter::RemoveMsgListener("M", a.Listener());
  MessageCenter::DispatchMessage("M", MessageEntity::Of(2));
  MessageCenter::RemoveMsgListener("M", a.Listener());
  MessageCenter::DispatchMessage("M", MessageEntity::Of(3));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
}

TEST_F(MessageCenterTest, RemovalMatchesOwnerAndOperation) {
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::AddMsgListener("M", {&a, &Recorder::Other});
  // Same operation, other owner; same owner, other operation: neither matches the first.
  MessageCenter::RemoveMsgListener("M", b.Listener());
  // Removing under a name nobody registered is harmless too.
  MessageCenter::RemoveMsgListener("Unknown", a.Listener());
  MessageCenter::DispatchMessage("M", MessageEntity::Of(1));
  MessageCenter::RemoveMsgListener("M", {&a, &Recorder::Other});
  MessageCenter::DispatchMessage("M", MessageEntity::Of(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:other", "a:2"}));
}

TEST_F(MessageCenterTest, RemovingLastRegistrationRemovesTheLaterOne) {
  // a, b, a: removing a removes the third entry, so the order becomes a, b.
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::AddMsgListener("M", b.Listener());
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::RemoveMsgListener("M", a.Listener());
  MessageCenter::DispatchMessage("M", MessageEntity::Of(0));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:0", "b:0"}));
}

TEST_F(MessageCenterTest, ChangesDuringADispatchTakeEffectFromTheNextOne) {
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::AddMsgListener("M", b.Listener());
  // Limits the registry changes to the hook's first run.
  bool once = true;
  a.hook = [&] {
    if (!once) return;
    once = false;
    MessageCenter::RemoveMsgListener("M", a.Listener());  // itself
    MessageCenter::RemoveMsgListener("M", b.Listener());  // a later listener
    MessageCenter::AddMsgListener("M", c.Listener());     // a newcomer
  };
  // This dispatch works on the listeners as they stood when it began: b still runs although a has
  // just removed it, and c has to wait. The second dispatch finds c alone.
  MessageCenter::DispatchMessage("M", MessageEntity::Of(1));
  MessageCenter::DispatchMessage("M", MessageEntity::Of(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "c:2"}));
}

TEST_F(MessageCenterTest, NestedDispatchRunsToCompletionFirst) {
  MessageCenter::AddMsgListener("Outer", a.Listener());
  MessageCenter::AddMsgListener("Outer", b.Listener());
  MessageCenter::AddMsgListener("Inner", c.Listener());
  // The inner dispatch happens inside a's call, so c is journalled before the outer one moves on
  // to b.
  a.hook = [] { MessageCenter::DispatchMessage("Inner", MessageEntity::Of(9)); };
  MessageCenter::DispatchMessage("Outer", MessageEntity::Of(1));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "c:9", "b:1"}));
}

TEST_F(MessageCenterTest, ListenerFailureEndsTheDispatchAndReachesTheCaller) {
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::AddMsgListener("M", b.Listener());
  a.hook = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(MessageCenter::DispatchMessage("M", MessageEntity::Of(1)), std::runtime_error);
  // The exception is not caught between listeners, so b, registered after a, is never reached.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
}

TEST_F(MessageCenterTest, DestroyedOwnerIsNeverCalledAndMatchesNothing) {
  auto doomed = std::make_unique<Recorder>("doomed", journal);
  MessageCenter::AddMsgListener("M", doomed->Listener());
  MessageCenter::AddMsgListener("M", a.Listener());
  doomed.reset();  // forgot to unregister
  MessageCenter::DispatchMessage("M", MessageEntity::Of(1));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));

  // Ending the owner's life early works the same way, even while a dispatch runs.
  MessageCenter::AddMsgListener("N", a.Listener());
  MessageCenter::AddMsgListener("N", b.Listener());
  // Unlike a removal during a dispatch, which still lets the removed listener run once, an ended
  // life takes effect at once: b is skipped in the same dispatch.
  a.hook = [&] { b.End(); };
  journal.clear();
  MessageCenter::DispatchMessage("N", MessageEntity::Of(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:2"}));
}

TEST_F(MessageCenterTest, AbsentListenerIsIgnoredAndClearEmptiesEverything) {
  // Neither a default delivery nor one with a null owner may be called; the dispatch below would
  // otherwise run a member function on null.
  MessageCenter::AddMsgListener("M", DelMessageDelivery());
  MessageCenter::AddMsgListener("M", {static_cast<Recorder*>(nullptr), &Recorder::OnMessage});
  MessageCenter::DispatchMessage("M", MessageEntity::Of(1));
  MessageCenter::AddMsgListener("M", a.Listener());
  MessageCenter::ClearMsgListener();
  MessageCenter::DispatchMessage("M", MessageEntity::Of(2));
  EXPECT_TRUE(journal.empty());
}

TEST_F(MessageCenterTest, NamedLambdaListenersCanBeRemovedByName) {
  int calls = 0;
  testing::Owner owner;
  MessageCenter::AddMsgListener("M",
                                {owner.Life(), "count", [&](const MessageEntity*) { ++calls; }});
  MessageCenter::DispatchMessage("M");
  // Lambdas cannot be compared, so the match is on the owner's life and the name "count". The
  // lambda passed here is a different, empty one, and calls still stops at 1.
  MessageCenter::RemoveMsgListener("M", {owner.Life(), "count", [](const MessageEntity*) {}});
  MessageCenter::DispatchMessage("M");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bs
