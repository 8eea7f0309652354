/*
 * Collects a star rating and passes it to CashOutManager on confirm. Awake wires the buttons once,
 * each star click overwrites starCount, and every activation starts again from zero.
 */
#include "cashout/screens/EvaluationView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(EvaluationView)

namespace {

// Null for a missing star or one without children.
Node* LitImage(const Button* star) {
  if (!star || star->node()->children().empty()) return nullptr;
  return star->node()->children().front().get();
}

}  // namespace

void EvaluationView::Configure(Properties& p) {
  ScreenSupport::NodeList(p, "starBtns", starRefs_);
  p.Get("confirmBtn", confirmRef_);
  p.Get("closeBtn", closeRef_);
}

void EvaluationView::Awake() {
  starBtns.clear();
  for (const NodeRef& ref : starRefs_) {
    Button* star = ScreenSupport::ComponentOf<Button>(ref);
    if (!star) continue;
    // Counts only the stars that were found, so it matches the position in starBtns: if the second
    // reference is missing, the third star gets index 1.
    const int index = static_cast<int>(starBtns.size());
    star->onClick.AddListener([this, index] { SelectStar(index); }, Life());
    starBtns.push_back(star);
  }
  confirmBtn = ScreenSupport::ComponentOf<Button>(confirmRef_);
  if (confirmBtn)
    confirmBtn->onClick.AddListener(
        [this] {
          node()->SetActive(false);
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->EvaluationViewConfirmBtn(starCount);
        },
        Life());
  // Closing is a no: the view goes, as a confirm with no star would, and no store page opens.
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
}

// Runs in full on the first activation too, so a rating never carries over from an earlier show.
void EvaluationView::OnEnable() {
  isCreate = true;
  starCount = 0;
  for (Button* star : starBtns) ScreenSupport::Show(LitImage(star), false);
}

// Clicking index 3 gives a count of 4 and lights stars 0 to 3; a later click on index 1 darkens
// the last two of those again.
void EvaluationView::SelectStar(int index) {
  starCount = index + 1;
  for (int i = 0; i < static_cast<int>(starBtns.size()); ++i)
    ScreenSupport::Show(LitImage(starBtns[static_cast<std::size_t>(i)]), i <= index);
}

}  // namespace bs
