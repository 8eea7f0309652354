#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LanguageType.h"
#include "framework/MessageEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

class Text;
class Image;

// One colour rule: texts, outlines (texts whose outline colour is set) and images take the colour
// of the current language; languages without a colour of their own use En.
struct ColorText {
  std::vector<NodeRef> Texts;
  std::vector<NodeRef> Outlines;
  std::vector<NodeRef> Images;
  Color En, PT, Ru, Phi, JP, De, IDN, Vi, TW, Kr, Br, MX;

  Color For(LanguageType language) const;
};

// Localises scene objects by name: an object named "<label>-<key>" shows the key's text, one named
// "<label>-<key>=<value>" the key's text with the value in place of `*`, and one named
// "<label>-<picture>" or "<label>-<picture>#<anything>" that picture of the current language (the
// second at its native size). Runs when it starts and again on every language change. The first
// tool of the process also chooses the start language.
class LanguageTool : public Component {
 public:
  static inline bool IsLanguageToolBool = false;
  // Where the first run's country comes from; the ad facade answers "US" unless told otherwise.
  static inline std::function<std::string()> CountrySource = [] { return std::string("US"); };

  std::string Path;  // put before picture keys
  bs::LanguageType LanguageType = bs::LanguageType::En;
  std::vector<NodeRef> _amendTargets;
  std::vector<ColorText> _colorTexts;

  void AmendInitLanguageTool(const MessageEntity* entity);
  Color GetColor(int index) const;
  std::string GetHtmlStringRGB(int index, std::string_view target) const;

  // Localises one object by its name; objects without a `-` are left alone.
  void AlterTarget(Node* target) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Localise();
  void AmendAllTestColor();

  std::vector<Node*> objs;
};

}  // namespace bs
