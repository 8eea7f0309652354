#include "cashout/core/CashOutUIManager.h"

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/UILayersRoot.h"
#include "cashout/core/WindowNames.h"
#include "framework/DeveloperMode.h"
#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "framework/Tool.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutUIManager)

CashOutUIManager* CashOutUIManager::instance = nullptr;

namespace {

// Which Amazon announcement the player has reached: 0 none yet, 1 super sale, 2 Prime Day.
constexpr std::string_view kIsAmazonPrimeDayPanel = "IsAmazonPrimeDayPanel";

}  // namespace

CashOutUIManager::~CashOutUIManager() { Forget(); }

void CashOutUIManager::Forget() {
  if (instance != this) return;
  instance = nullptr;
  CashOutExternalManager::routes.OpenPlugView = nullptr;
}

void CashOutUIManager::Awake() {
  if (instance && instance != this) {
    node()->Destroy();
    return;
  }
  instance = this;
  GameContext::DontDestroyOnLoad(node());
  // The game screen opens the test panel through its door into the reward layer; the panel hands
  // out rewards and shifts the date, so outside developer mode the door opens nothing.
  CashOutExternalManager::routes.OpenPlugView = [] {
    if (instance && DeveloperMode::On())
      instance->OpenWindow(WindowNames::PlugView, LayerNames::TopLayer);
  };
  SingletonRegistry::Add("CashOutUIManager", Life(), [this] {
    World* w = world();
    node()->Destroy();
    if (w) w->FlushDestroys();
  });
}

void CashOutUIManager::OnDestroy() { Forget(); }

void CashOutUIManager::InitLayers() {
  BuildLayers();
  if (!DataManager::Instance().CashOutBool) return;
  if (AmazonOutletInfo::Ensure().Count == 0) return;
  OpenAmazonAnnouncement();
}

void CashOutUIManager::BuildLayers() {
  const std::optional<std::string> text = Tool::JsonRead(UILayersPath);
  if (!text) {
    Log::Error(FormatIndexed("CashOutUIManager: no layer description \"{0}\": no layer is built",
                             {UILayersPath}));
    return;
  }
  std::string error;
  const std::optional<UILayersRoot> root = UILayersRoot::FromJson(*text, error);
  if (!root) {
    Log::Error(
        FormatIndexed("CashOutUIManager: \"{0}\": {1}: no layer is built", {UILayersPath, error}));
    return;
  }
  for (const UILayer& layer : root->UILayers) {
    // A second start-up keeps the layers, and the windows on them, that exist already.
    if (const auto it = uiLayers.find(layer.name); it != uiLayers.end() && it->second) continue;
    Node* layerNode = node()->CreateChild(layer.name);
    // Every layer is a root canvas: they draw in sorting order, over the game's own canvas, and
    // take pointer input in the same order. Plane distances have no meaning for a 2D canvas.
    layerNode->AddComponent<Canvas>()->sortingOrder = layer.orderInLayer;
    layerNode->AddComponent<CanvasScaler>();
    uiLayers[layer.name] = layerNode;
  }
}

void CashOutUIManager::OpenAmazonAnnouncement() {
  PreferenceStore& prefs = Prefs();
  switch (prefs.GetInt(kIsAmazonPrimeDayPanel)) {
    case 2:
      OpenWindow(WindowNames::AmazonPrimeDayPanel, LayerNames::NormalLayer);
      break;
    case 1:
      OpenWindow(WindowNames::AmazonSuperSalePanel, LayerNames::NormalLayer);
      break;
    default:
      // The first start with an outlet only announces it from the next start on.
      prefs.SetInt(kIsAmazonPrimeDayPanel, 1);
      break;
  }
}

UIBaseView* CashOutUIManager::Window(std::string_view windowName) const {
  const auto it = windows.find(windowName);
  return it == windows.end() ? nullptr : it->second.Get();
}

void CashOutUIManager::OpenWindow(std::string_view windowName, std::string_view layerName,
                                  const WindowArgs& obj) {
  const auto layerIt = uiLayers.find(layerName);
  Node* layer = layerIt == uiLayers.end() ? nullptr : layerIt->second.Get();
  if (!layer) {
    Log::Error(FormatIndexed("CashOutUIManager: OpenWindow(\"{0}\"): there is no layer \"{1}\"",
                             {windowName, layerName}));
    return;
  }
  UIBaseView* view = Window(windowName);
  if (view) {
    if (view->node()->activeInHierarchy()) return;
    if (view->node()->parent() != layer) view->node()->SetParent(layer);
  } else {
    const std::string path = "Prefabs/" + std::string(windowName);
    Node* created = Resources::Instantiate(path, layer);
    if (!created) {
      Log::Error(FormatIndexed("CashOutUIManager: OpenWindow(\"{0}\"): {1}",
                               {windowName, Resources::LastError()}));
      return;
    }
    created->SetActive(false);
    view = created->GetComponent<UIBaseView>();
    if (!view) {
      Log::Error(FormatIndexed("CashOutUIManager: OpenWindow(\"{0}\"): \"{1}\" has no view",
                               {windowName, path}));
      created->Destroy();
      return;
    }
    windows.insert_or_assign(std::string(windowName), ViewRef{view, view->Life()});
  }
  view->Open(obj);
}

void CashOutUIManager::CloseWindow(std::string_view windowName) {
  if (UIBaseView* view = Window(windowName)) view->node()->SetActive(false);
}

bool CashOutUIManager::ViewIsActive(std::string_view windowName) const {
  const UIBaseView* view = Window(windowName);
  return view && view->node()->activeInHierarchy();
}

}  // namespace bs
