/*
 * Builds toasts and drives the loading overlay. OpenTipsView translates its key and hands the text
 * to CreateTipsUI, which instantiates a toast, starts its tweens and schedules FadeOutAndDestroy
 * through After; that in turn schedules the destruction. The delayed steps carry lifetime or node
 * references and check them first, because the view or the toast may be gone by then. The overlay
 * is separate: OpenLoadUI and CloseLoadUI switch a flag that Spin reads on each update.
 */
#include "framework/TipsView.h"

#include <utility>

#include "framework/LanguageMgr.h"
#include "framework/WaitToDoSomething.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Text.h"

namespace bs {

namespace {

TipsView::AdCalls& Ads() {
  // Built on first use, so SetAdCalls works even when called during static initialisation.
  static TipsView::AdCalls calls;
  return calls;
}

// Runs the action after the delay on the shared delayed-action object, or on `fallback` when
// there is none (a view living in a world the framework is not bound to).
void After(double seconds, Component& fallback, std::function<void()> action) {
  if (WaitToDoSomething* waiter = WaitToDoSomething::Instance()) {
    waiter->WaitForTimeToDo(seconds, std::move(action));
  } else {
    fallback.world()->scheduler().StartRoutine(
        fallback.Life(), WaitToDoSomething::WaitForTime(seconds, std::move(action)));
  }
}

Button* ButtonAt(Node* node, std::string_view path) {
  Node* child = node->Find(path);
  return child ? child->GetComponent<Button>() : nullptr;
}

}  // namespace

void TipsView::SetAdCalls(AdCalls calls) { Ads() = std::move(calls); }

void TipsView::Configure(Properties& p) { p.Get("toastTemplate", toastTemplate_); }

void TipsView::Awake() {
  test = ButtonAt(node(), "test");
  test2 = ButtonAt(node(), "test2");
  Node* tips = node()->Find("TipsUI");
  // Without a ready-made child, a copy of the template takes its place and name, so _tipsUI and
  // _tipsText point into a hidden sample, not into a toast on screen.
  if (!tips) {
    tips = Resources::Instantiate(toastTemplate_, node());
    if (tips) tips->SetName("TipsUI");
  }
  if (tips) {
    tips->SetActive(false);
    _tipsUI = tips->GetComponent<Image>();
    _tipsText = tips->GetComponentInChildren<Text>(true);
  }
  _loadUI = node()->Find("LoadUI");
  if (Node* load = _loadUI.Get()) _loading = load->Find("loading");
  world()->scheduler().OnUpdate(Life(), [this](double dt) { Spin(dt); });
}

void TipsView::Spin(double dt) {
  if (!_loadingAnim || !IsActiveAndEnabled()) return;
  // An update of 0.02 s adds 2 degrees.
  _loadingZ += static_cast<float>(dt * 100);
  if (Node* spinner = _loading.Get()) spinner->SetLocalEulerAngles({0, 0, _loadingZ});
}

void TipsView::OpenTipsView(std::string_view text) {
  LanguageMgr* language = LanguageMgr::Instance();
  CreateTipsUI(language ? language->GetValueToKey(text) : std::string(text));
}

void TipsView::CreateTipsUI(std::string_view text) {
  Node* toast = Resources::Instantiate(toastTemplate_, node());
  if (!toast) return;
  auto* background = toast->GetComponent<Image>();
  auto* label = toast->GetComponentInChildren<Text>(true);
  toast->SetActive(true);
  toast->SetLocalPosition(_startPos);
  if (label) label->text = std::string(text);
  if (background) DoFade(background, 0.5f, 1.0);
  if (label) DoFade(label, 1.0f, 1.0);
  // The rise takes 2 s, the same as the 1.5 s wait plus the 0.5 s fade-out, so the toast keeps
  // moving until it is removed.
  DoLocalMove(toast, _endPos, 2.0)->SetEase(Ease::OutQuad);
  // life guards the view whose method is called, ref the toast; either can be destroyed during the
  // wait.
  After(1.5, *this, [this, life = Life(), ref = NodeRef(toast)] {
    if (life.Alive()) FadeOutAndDestroy(ref);
  });
}

void TipsView::FadeOutAndDestroy(NodeRef ref) {
  Node* toast = ref.Get();
  if (!toast) return;
  auto* background = toast->GetComponent<Image>();
  auto* label = toast->GetComponentInChildren<Text>(true);
  if (background) DoFade(background, 0.0f, 0.5);
  if (label) DoFade(label, 0.0f, 0.5);
  After(0.5, *this, [ref] {
    Node* gone = ref.Get();
    if (!gone) return;
    TweenManager& tweens = gone->world()->tweens();
    // The fade-outs last as long as this wait, so one may still be running; they are stopped
    // before the image and label they change are destroyed.
    if (auto* bg = gone->GetComponent<Image>()) tweens.Kill(bg->Life());
    if (auto* tx = gone->GetComponentInChildren<Text>(true)) tweens.Kill(tx->Life());
    gone->Destroy();
  });
}

void TipsView::OpenLoadUI() { OpenLoadUI("Show Ad"); }

void TipsView::OpenLoadUI(std::string_view text) {
  _loadingAnim = true;
  // A second, deeper search for an overlay that is not held yet. The spinner is looked up again
  // with it, since it is a child of that overlay.
  if (!_loadUI) {
    _loadUI = node()->FindDeep("LoadUI");
    if (Node* load = _loadUI.Get()) _loading = load->Find("loading");
  }
  Node* load = _loadUI.Get();
  if (!load) {
    Log::Warning("TipsView: no \"LoadUI\" overlay to show");
    return;
  }
  if (auto* caption = load->GetComponentInChildren<Text>(true)) {
    LanguageMgr* language = LanguageMgr::Instance();
    caption->text = language ? language->GetValueToKey(text) : std::string(text);
  }
  load->SetActive(true);
}

void TipsView::CloseLoadUI() {
  _loadingAnim = false;
  if (Node* load = _loadUI.Get()) load->SetActive(false);
}

void TipsView::TestShowAD() {
  const AdCalls& ads = Ads();
  if (ads.showInterstitial) ads.showInterstitial("", "C_ExitPlay", [] {});
  if (!ads.showRewarded) return;
  // The outcome can arrive long after the request, so the view's lifetime is checked before the
  // view is used.
  ads.showRewarded("", "C_Init", [life = Life(), this](RewardAdResult result) {
    if (!life.Alive()) return;
    switch (result) {
      case RewardAdResult::Success:
        OpenTipsView("看完广告回调");
        break;
      case RewardAdResult::Skip:
        OpenTipsView("Skip ads, lose rewards.");
        break;
      case RewardAdResult::NoAd:
        OpenTipsView("Ad is not ready yet, please try again later.");
        break;
    }
  });
}

BS_REGISTER_COMPONENT(TipsView)

}  // namespace bs
