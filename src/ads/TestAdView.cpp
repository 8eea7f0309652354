/*
 * Shows a mock advert and reports the pressed button to whoever opened it. Start publishes the
 * instance and wires the buttons; ShowReward or ShowInter then stores the caller's callbacks and
 * chooses the visible buttons. A press runs the matching callback, and End hides the background.
 */
#include "ads/TestAdView.h"

#include <utility>

#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {
namespace {

void SetShown(const NodeRef& ref, bool shown) {
  if (Node* node = ref.Get()) node->SetActive(shown);
}

void OnClick(const NodeRef& ref, Component& owner, std::function<void()> fn) {
  Node* node = ref.Get();
  // A reference without a node, or a node without a Button, gets no listener.
  if (auto* button = node ? node->GetComponent<Button>() : nullptr)
    button->onClick.AddListener(std::move(fn), owner.Life());
}

void Run(const std::function<void()>& fn) {
  // Calling an empty std::function throws, so this test lets callers leave a callback out.
  if (fn) fn();
}

}  // namespace

void TestAdView::Configure(Properties& p) {
  p.Get("bg", bg);
  p.Get("rewardSuccess", rewardSuccess);
  p.Get("rewardFail", rewardFail);
  p.Get("interClose", interClose);
}

void TestAdView::Start() {
  Instance = this;
  OnClick(rewardSuccess, *this, [this] { RewardAdSuccess(); });
  OnClick(rewardFail, *this, [this] { RewardAdFail(); });
  OnClick(interClose, *this, [this] { InterClose(); });
}

void TestAdView::OnDestroy() {
  // If another view has started since, Instance points to that one and must stay.
  if (Instance == this) Instance = nullptr;
}

void TestAdView::ShowReward(std::function<void()> success, std::function<void()> skip,
                            std::function<void()> noAd) {
  _succeCall = std::move(success);
  _skipCall = std::move(skip);
  _noAdCall = std::move(noAd);
  SetShown(bg, true);
  SetShown(rewardSuccess, true);
  SetShown(rewardFail, true);
  // Both kinds of advert share the background, so each hides the buttons the other may have left
  // on.
  SetShown(interClose, false);
}

void TestAdView::ShowInter(std::function<void()> close) {
  _closeCall = std::move(close);
  SetShown(bg, true);
  SetShown(interClose, true);
  SetShown(rewardSuccess, false);
  SetShown(rewardFail, false);
}

void TestAdView::RewardAdSuccess() {
  Run(_succeCall);
  End();
}

void TestAdView::RewardAdFail() {
  Run(_skipCall);
  End();
}

void TestAdView::InterClose() {
  Run(_closeCall);
  End();
}

// The buttons keep their own active state, which is why both Show methods set all three again.
void TestAdView::End() { SetShown(bg, false); }

BS_REGISTER_COMPONENT(TestAdView)

}  // namespace bs
