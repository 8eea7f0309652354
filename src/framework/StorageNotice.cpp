/*
 * Polls the combined health of the preference store and the reward wallets and turns changes into
 * localised text on a timed panel. Awake finds the panel and starts the per-frame Watch, which
 * takes the health from SaveState, has MessageFor build the text and passes it to Show. The first
 * poll reports the state found at start-up, later ones just a switch between saving and not
 * saving.
 */
#include "framework/StorageNotice.h"

#include "framework/LanguageMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"

namespace bs {
namespace {

std::string Localised(const char* key) {
  LanguageMgr* language = LanguageMgr::Instance();
  return language ? language->GetValueToKey(key) : std::string(key);
}

const char* StopKey(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::DiskFull:
      return StorageNotice::kDiskFull;
    case SaveProblem::ReadOnly:
      return StorageNotice::kReadOnly;
    case SaveProblem::Unavailable:
      return StorageNotice::kUnavailable;
    // None shares the write error text: MessageFor asks only when saving is off, so a stop without
    // a named problem still gets a message.
    case SaveProblem::None:
    case SaveProblem::WriteError:
      break;
  }
  return StorageNotice::kWriteError;
}

const char* LostKey(const std::string& part) {
  if (part == "progress") return StorageNotice::kLostProgress;
  if (part == "wallets") return StorageNotice::kLostWallets;
  if (part == "history") return StorageNotice::kLostHistory;
  return StorageNotice::kLostOther;
}

// The save is the preference store and the wallets the reward service keeps beside it: it is
// saving while both are; the first one that stops says why.
SaveHealth SaveState() {
  SaveHealth health = Prefs().Health();
  if (const CashRewardService* rewards = GetCashRewardService()) {
    const SaveHealth wallets = rewards->StorageHealth();
    if (health.saving && !wallets.saving) {
      health.saving = false;
      health.problem = wallets.problem;
    }
  }
  return health;
}

}  // namespace

std::vector<std::string> StorageNotice::Keys() {
  return {kDiskFull,     kWriteError,  kReadOnly,     kUnavailable, kSavingAgain, kRepaired,
          kLostProgress, kLostWallets, kLostHistory,  kLostOther,   kLostAll};
}

std::string StorageNotice::MessageFor(const SaveHealth& health, bool atStart) {
  std::string text;
  if (atStart && !health.lost.empty()) {
    // "all" counts only as the first entry and replaces the list. With lost = {"progress",
    // "history"} the text is the repair line followed by one line for each part.
    if (health.lost.front() == "all") {
      text = Localised(kLostAll);
    } else {
      text = Localised(kRepaired);
      for (const std::string& part : health.lost) text += "\n" + Localised(LostKey(part));
    }
  }
  if (!health.saving) {
    text += (text.empty() ? "" : "\n") + Localised(StopKey(health.problem));
  } else if (!atStart) {
    text = Localised(kSavingAgain);
  }
  return text;
}

void StorageNotice::Awake() {
  if (Node* panel = node()->Find("StorageNotice")) {
    panel_ = panel;
    if (Node* label = panel->Find("Text")) text_ = label->GetComponent<Text>();
    panel->SetActive(false);
  }
  // Unscaled time keeps the display time in real seconds, even while game time is slowed or
  // paused.
  world()->scheduler().OnUpdate(Life(), [this](double dt) { Watch(dt); }, TimeMode::Unscaled);
}

void StorageNotice::Watch(double dt) {
  if (Node* panel = panel_.Get(); panel && panel->activeSelf()) {
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) panel->SetActive(false);
  }
  const SaveHealth health = SaveState();
  if (!started_) {
    started_ = true;
    saving_ = health.saving;
    const std::string text = MessageFor(health, true);
    if (!text.empty()) Show(text);
    return;
  }
  // Only the flag is compared, so a stop whose reason changes, say from a full disk to a write
  // error, brings no second notice.
  if (health.saving == saving_) return;
  saving_ = health.saving;
  Show(MessageFor(health, false));
}

void StorageNotice::Show(const std::string& text) {
  Node* panel = panel_.Get();
  if (!panel || !text_) return;
  text_->text = text;
  // Restarting the count gives a message that replaces a visible one its full display time.
  shownFor_ = 0;
  panel->SetActive(true);
}

BS_REGISTER_COMPONENT(StorageNotice)

}  // namespace bs
