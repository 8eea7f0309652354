/*
 * Takes a message through two steps: Spawn clones a template under the canvas and writes its text,
 * then Float starts the tweens and destroys the clone when the rise ends. The static calls reach
 * the component through a file-level pointer that Awake sets. An empty template path, a missing
 * canvas or a failed clone ends the call with nothing shown.
 */
#include "framework/GameMessageUtil.h"

#include "framework/GameContext.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {

namespace {
GameMessageUtil* instance = nullptr;
// Tells whether the component behind the raw pointer above is still alive.
LifetimeRef instanceLife;

constexpr float kRiseTo = 200;
constexpr double kSeconds = 2;
}  // namespace

GameMessageUtil* GameMessageUtil::Instance() {
  return instance && instanceLife.Alive() ? instance : nullptr;
}

void GameMessageUtil::NormalMessage(std::string_view info) {
  if (GameMessageUtil* util = Instance()) util->ShowNormalMessage(info);
}

void GameMessageUtil::SpriteMessage(const SpritePtr& sprite, std::string_view info) {
  if (GameMessageUtil* util = Instance()) util->ShowSpriteMessage(sprite, info);
}

void GameMessageUtil::Configure(Properties& p) {
  p.Get("NormalTipsObj", NormalTipsObj);
  p.Get("SpriteTipsObj", SpriteTipsObj);
}

void GameMessageUtil::Awake() {
  instance = this;
  instanceLife = Life();
  GameContext::DontDestroyOnLoad(node());
  node()->SetLocalPosition({0, 0, 0});
}

void GameMessageUtil::OnDestroy() {
  // A newer component may have taken over in its Awake; an older one going away must not clear
  // that registration.
  if (instance == this) {
    instance = nullptr;
    instanceLife = {};
  }
}

Node* GameMessageUtil::Spawn(const std::string& templatePath, std::string_view info) {
  if (templatePath.empty()) return nullptr;
  Node* canvas = world()->Find("//Canvas");
  if (!canvas) {
    Log::Warning("GameMessageUtil: no \"Canvas\" to show a message on");
    return nullptr;
  }
  Node* message = Resources::Instantiate(templatePath, canvas);
  if (!message) return nullptr;
  message->SetActive(true);
  if (auto* text = message->GetComponentInChildren<Text>(true)) text->text = std::string(info);
  message->SetLocalPosition({0, 0, 0});
  return message;
}

void GameMessageUtil::Float(Node* message) {
  // The callback holds a NodeRef instead of the pointer, since the message may be destroyed before
  // the tween completes.
  DoLocalMoveY(message, kRiseTo, kSeconds)->OnComplete([ref = NodeRef(message)] {
    if (Node* done = ref.Get()) done->Destroy();
  });
  // Looks at direct children only: a Graphic on the message node itself or deeper down gets no
  // fade from here.
  for (const auto& child : message->children())
    if (auto* graphic = child->GetComponent<Graphic>()) DoFade(graphic, 0.0f, kSeconds);
}

void GameMessageUtil::ShowNormalMessage(std::string_view info) {
  if (Node* message = Spawn(NormalTipsObj, info)) Float(message);
}

void GameMessageUtil::ShowSpriteMessage(const SpritePtr& sprite, std::string_view info) {
  // Also protects the division by the sprite's height below.
  if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
  Node* message = Spawn(SpriteTipsObj, info);
  if (!message) return;
  if (Node* picture = message->Find("image")) {
    if (auto* image = picture->GetComponent<Image>()) image->sprite = sprite;
    const float height = picture->size().y;
    // Height stays and width follows the sprite: a picture 100 high with a 300 x 200 sprite
    // becomes 150 wide.
    picture->SetSize({height * static_cast<float>(sprite->width) / sprite->height, height});
  }
  Float(message);
}

BS_REGISTER_COMPONENT(GameMessageUtil)

}  // namespace bs
