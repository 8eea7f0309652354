#include "game/GameManager.h"

#include <utility>

#include "framework/GameContext.h"
#include "framework/MusicUtil.h"
#include "game/AssetsConfig.h"
#include "game/AutoView.h"
#include "game/CashOutExternalManager.h"
#include "game/ComboControl.h"
#include "game/DataManager.h"
#include "game/FixControl.h"
#include "game/FlashTwiceView.h"
#include "game/HeatingModeControl.h"
#include "game/PlayerBusinessData.h"
#include "game/PlayerFinantialData.h"
#include "game/PlayerInfo.h"
#include "game/PlayerSafeBoxData.h"
#include "game/ReadingData.h"
#include "game/SafeBoxView.h"
#include "game/ScoreControl.h"
#include "game/SettingsPanel.h"
#include "game/TouchControl.h"
#include "game/WheelPanel.h"
#include "game/WheelRewardView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"

namespace bs {

BS_REGISTER_COMPONENT(GameManager)

GameManager* GameManager::instance = nullptr;

namespace {

template <class T>
T* FindInScene(Node* root, const char* name) {
  T* found = root->GetComponentInChildren<T>(true);
  if (!found) Log::Error(FormatIndexed("GameManager: the scene has no {0}", {name}));
  return found;
}

// A part of the game kept in its own template: the scene's copy, else one built under the root.
template <class T>
T* FindOrBuild(Node* root) {
  if (T* found = root->GetComponentInChildren<T>(true)) return found;
  Node* built = Resources::Instantiate(T::Template, root);
  return built ? built->GetComponent<T>() : nullptr;
}

// The wallet buttons belong to the reward layer, which shows and fills them; the game only gives
// them their place on the screen, under the panels that cover it.
constexpr std::string_view kWalletsTemplate = "Prefabs/Game/Wallets";

}  // namespace

GameManager::~GameManager() {
  if (instance == this) instance = nullptr;
}

void GameManager::Awake() {
  instance = this;
  Node* root = node();
  assetsConfig = FindInScene<bs::AssetsConfig>(root, "AssetsConfig");
  touchControl = FindInScene<bs::TouchControl>(root, "TouchControl");
  scoreControl = FindInScene<bs::ScoreControl>(root, "ScoreControl");
  readingData = FindInScene<bs::ReadingData>(root, "ReadingData");
  playerInfo = FindInScene<bs::PlayerInfo>(root, "PlayerInfo");
  comboControl = FindInScene<bs::ComboControl>(root, "ComboControl");
  if (!root->Find("Wallets")) Resources::Instantiate(kWalletsTemplate, root);
  playerBusinessData = FindOrBuild<bs::PlayerBusinessData>(root);
  playerFinantialData = FindOrBuild<bs::PlayerFinantialData>(root);
  playerSafeBoxData = FindOrBuild<bs::PlayerSafeBoxData>(root);
  safeBoxView = FindOrBuild<bs::SafeBoxView>(root);
  wheelPanel = FindOrBuild<bs::WheelPanel>(root);
  wheelRewardView = FindOrBuild<bs::WheelRewardView>(root);
  flashTwiceView = FindInScene<bs::FlashTwiceView>(root, "FlashTwiceView");
  autoView = FindInScene<bs::AutoView>(root, "AutoView");
  heatingModeControl = FindInScene<bs::HeatingModeControl>(root, "HeatingModeControl");
  fixControl = FindInScene<bs::FixControl>(root, "FixControl");
}

void GameManager::Start() { Init(); }

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Init() {
  // Stored amounts first (everything reads them), then the catalogue (the upgrade lists are built
  // from it), then the scene's assets, the swipe input and the balance (the lists show prices
  // against it). Upgrade panels, the wheel, boosts, the safe box and the frenzy schedule follow
  // the balance, in that order, as they join the game.
  if (playerInfo) playerInfo->Init();
  if (readingData) readingData->Init();
  if (assetsConfig) assetsConfig->Init();
  if (touchControl) touchControl->Init();
  if (scoreControl) scoreControl->Init();
  if (playerBusinessData) playerBusinessData->Init();
  if (playerFinantialData) playerFinantialData->Init();
  // The settings panel reads only the audio player and the language; built last so it covers the
  // whole screen when it opens.
  if (bs::SettingsPanel* settings = FindOrBuild<bs::SettingsPanel>(node())) settings->Init();
  if (wheelPanel) wheelPanel->Init();
  if (wheelRewardView) wheelRewardView->Init();
  if (scoreControl && wheelPanel)
    scoreControl->onStandByTimeUp.AddListener([this] { wheelPanel->ShowView(); },
                                              wheelPanel->Life());
  if (flashTwiceView) flashTwiceView->Init();
  if (playerSafeBoxData) playerSafeBoxData->Init();
  if (safeBoxView) safeBoxView->Init();
  if (autoView) autoView->Init();
  if (fixControl) fixControl->Init();
  // The game screen has its music; the player's switch and volume decide how it sounds.
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayBGMusic(MusicUtil::MusicName::BgMusic);
}

void GameManager::UpGradeCashout(int value) {
  upGradeCashout = value;
  CheckUpGradeCashout();
}

void GameManager::CheckUpGradeCashout() {
  if (upGradeCashout < 2) return;
  UpGradeCashout(0);
  if (DataManager::Instance().CashOutBool && CashOutExternalManager::instance)
    CashOutExternalManager::instance->OpenReceiveView(
        "PayPal", "FinPP", [] {}, [] {});
}

void GameManager::ShowPulgPanel() {
  if (DataManager::Instance().CashOutBool && CashOutExternalManager::instance)
    CashOutExternalManager::instance->OpenPlugView();
}

std::vector<int> GameManager::RandomTheNum(int length) {
  std::vector<int> order;
  for (int i = 0; i < length; ++i) order.push_back(i);
  for (int k = length - 1; k >= 1; --k) std::swap(order[k], order[Rng().Range(0, k + 1)]);
  return order;
}

Random& GameManager::Rng() { return GameContext::RandomOrFresh(); }

}  // namespace bs
