#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Sprite.h"

namespace bs {

class Node;
class World;

// Assets by resource path. The first segment names the folder, the rest is used as written:
//   "Prefabs/PP_AM/ReceiveView" -> <root>/prefabs/PP_AM/ReceiveView.json   (templates)
//   "Sprites/coin"              -> <root>/sprites/coin.png
//   "DataAssets/ExtraDataConfig"-> <root>/data/ExtraDataConfig(.json|.txt| as written)
//   "Audio/x" -> <root>/audio/x..., any other "Folder/x" -> <root>/folder/x (first segment
//   lower-cased). Paths with "..", absolute paths or backslashes are refused.
// The root is, in order: SetRoot; $BILLSTACK_ASSETS; the nearest "assets" folder beside the
// executable or one of its parent folders; the source tree's assets folder; ./assets.
// Failures return nothing, log one error and leave the message in LastError().
class Resources {
 public:
  static void SetRoot(std::filesystem::path root);  // also clears the caches
  static const std::filesystem::path& Root();
  static void ClearCache();

  // File for a resource path and extension, or nothing for a refused path.
  static std::optional<std::filesystem::path> FileFor(std::string_view path,
                                                      std::string_view extension);

  // Builds the template under the world's staging node, then moves it under `parent` (at the
  // end), so every Awake sees the whole tree. nullptr on any error (nothing is left behind).
  static Node* Instantiate(std::string_view path, Node* parent);
  static Node* Instantiate(std::string_view path, World& world);  // under the root

  static SpritePtr LoadSprite(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);

  static const std::string& LastError();
};

}  // namespace bs
