#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Node;
class Properties;

// Floating messages: a text (or a picture and a text) that appears at the centre of the scene's
// "Canvas", rises to height 200 while it fades out over 2 s, and is gone.
class GameMessageUtil : public Component {
 public:
  // The last one created and still alive; nullptr otherwise.
  static GameMessageUtil* Instance();

  // Forward to the instance; nothing without one.
  static void NormalMessage(std::string_view info);
  static void SpriteMessage(const SpritePtr& sprite, std::string_view info);

  void ShowNormalMessage(std::string_view info);
  // The picture goes into the child "image", boxed to the template picture's height with the
  // sprite's proportions.
  void ShowSpriteMessage(const SpritePtr& sprite, std::string_view info);

  // Template properties: "NormalTipsObj", "SpriteTipsObj" (resource paths of the two templates).
  void Configure(Properties& p);

  // Resource paths of the templates; empty means none.
  std::string NormalTipsObj;
  std::string SpriteTipsObj;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // A shown copy of the template under "Canvas", or nullptr.
  Node* Spawn(const std::string& templatePath, std::string_view info);
  static void Float(Node* message);
};

}  // namespace bs
