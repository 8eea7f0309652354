/*
 * Puts localised texts, pictures and colours on scene nodes. Awake fills in missing colours and,
 * once per process, settles the start language. Start localises and then subscribes to the change
 * message, which repeats the work until OnDestroy. Localise gathers the nodes, and AlterTarget
 * reads a key out of each name and fetches its text or picture through LanguageMgr.
 */
#include "framework/LanguageTool.h"

#include <cmath>
#include <cstdio>

#include "framework/LanguageManager.h"
#include "framework/LanguageMgr.h"
#include "framework/MessageCenter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(LanguageTool)

namespace {
// Adds the node itself first, then its whole subtree, depth first.
void Collect(Node* node, std::vector<Node*>& out) {
  out.push_back(node);
  for (const auto& child : node->children()) Collect(child.get(), out);
}
}  // namespace

Color ColorText::For(bs::LanguageType language) const {
  switch (language) {
    case LanguageType::PT:
      return PT;
    case LanguageType::Ru:
      return Ru;
    case LanguageType::Phi:
      return Phi;
    case LanguageType::JP:
      return JP;
    case LanguageType::De:
      return De;
    case LanguageType::IDN:
      return IDN;
    case LanguageType::Vi:
      return Vi;
    case LanguageType::TW:
      return TW;
    case LanguageType::Kr:
      return Kr;
    case LanguageType::Br:
      return Br;
    case LanguageType::MX:
      return MX;
    // Thai, My, Ar, Tr, CN, Es and Fr have no field of their own and end up here with En.
    default:
      return En;
  }
}

void LanguageTool::Awake() {
  for (ColorText& rule : _colorTexts) {
    // Alpha 0 counts as "not set" for Br and MX only; the other colours are used as given, even
    // when fully transparent.
    if (rule.Br.a == 0) rule.Br = rule.En;
    if (rule.MX.a == 0) rule.MX = rule.En;
  }
  if (IsLanguageToolBool) return;
  IsLanguageToolBool = true;
  LanguageManager* manager = LanguageManager::Instance();
  if (!manager) return;
  if (Prefs().HasKey(LanguageManager::LanguageStoreKey)) {
    // Setting the language to the one just read is done for the message: tools that already listen
    // localise again.
    manager->SetLanguage(manager->LanguageType());
    return;
  }
  // An empty CountrySource gives an empty code, which maps to English.
  LanguageType = LanguageTypeForCountry(CountrySource ? CountrySource() : std::string());
  Prefs().SetInt(LanguageManager::LanguageStoreKey, static_cast<int>(LanguageType));
  manager->SetLanguage(LanguageType);
}

void LanguageTool::Start() {
  // This tool is not yet subscribed when its own Awake sends the message, so the first pass is
  // made directly.
  Localise();
  MessageCenter::AddMsgListener(LanguageManager::ChangedMessage,
                                {this, &LanguageTool::AmendInitLanguageTool});
}

void LanguageTool::OnDestroy() {
  MessageCenter::RemoveMsgListener(LanguageManager::ChangedMessage,
                                   {this, &LanguageTool::AmendInitLanguageTool});
}

void LanguageTool::AmendInitLanguageTool(const MessageEntity*) { Localise(); }

void LanguageTool::Localise() {
  objs.clear();
  // With children or listed targets, the tool covers its own subtree plus the targets themselves,
  // not the targets' children. A tool with neither covers the whole world and applies no colour
  // rules.
  if (node()->childCount() > 0 || !_amendTargets.empty()) {
    Collect(node(), objs);
    for (const NodeRef& target : _amendTargets)
      if (Node* n = target.Get()) objs.push_back(n);
    for (Node* n : objs) AlterTarget(n);
    AmendAllTestColor();
    return;
  }
  if (World* w = world()) {
    for (const auto& top : w->root()->children()) Collect(top.get(), objs);
    for (Node* n : objs) AlterTarget(n);
  }
}

void LanguageTool::AlterTarget(Node* target) const {
  const std::string& name = target->name();
  const std::size_t first = name.find('-');
  if (first == std::string::npos) return;
  const std::size_t second = name.find('-', first + 1);
  // The key lies between the first and second `-`, or runs to the end: "Title-Play-2" gives
  // "Play". A key used in a name therefore cannot contain a `-` itself.
  const std::string key =
      name.substr(first + 1, second == std::string::npos ? second : second - first - 1);
  LanguageMgr* mgr = LanguageMgr::Instance();
  if (!mgr) return;
  // A text marked untranslated keeps what it shows, whatever its name says.
  if (Text* text = target->GetComponent<Text>(); text && !text->untranslated) {
    // "Label-Level *=7" splits into the key "Level *" and the value "7"; any further `=` belongs
    // to the value.
    const std::size_t equals = key.find('=');
    text->text = equals == std::string::npos
                     ? mgr->GetValueToKey(key)
                     : mgr->GetValueToKey(key.substr(0, equals), key.substr(equals + 1));
  }
  // Not an alternative to the text branch: a node with both components gets both.
  if (Image* image = target->GetComponent<Image>()) {
    // Without a `#` the position is npos and substr keeps the whole key; "Icon-play#1" asks for
    // "play" and sets the native size.
    const std::size_t hash = key.find('#');
    // A picture missing in every language keeps what the image showed rather than going blank.
    if (SpritePtr sprite = mgr->GetImg(Path + key.substr(0, hash))) {
      image->sprite = sprite;
      if (hash != std::string::npos) image->SetNativeSize();
    }
  }
}

Color LanguageTool::GetColor(int index) const {
  LanguageManager* manager = LanguageManager::Instance();
  // An index without a rule gives opaque white.
  if (index < 0 || index >= static_cast<int>(_colorTexts.size())) return Color{1, 1, 1, 1};
  return _colorTexts[index].For(manager ? manager->LanguageType() : bs::LanguageType::En);
}

std::string LanguageTool::GetHtmlStringRGB(int index, std::string_view target) const {
  const Color c = GetColor(index);
  const auto byte = [](float v) {
    // Clamping first keeps each channel within two hex digits. 0.5 scales to 127.5, which lround
    // takes to 128, written 80.
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
  };
  // Six digits and the terminator take 7 bytes.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return "<color=#" + std::string(hex) + ">" + std::string(target) + "</color>";
}

void LanguageTool::AmendAllTestColor() {
  // Rules apply in list order, so for a node named in two of them the later colour stays.
  for (int i = 0; i < static_cast<int>(_colorTexts.size()); ++i) {
    const Color c = GetColor(i);
    const ColorText& rule = _colorTexts[i];
    for (const NodeRef& n : rule.Texts)
      if (Node* node = n.Get())
        if (Text* t = node->GetComponent<Text>()) t->color = c;
    for (const NodeRef& n : rule.Outlines)
      if (Node* node = n.Get())
        if (Text* t = node->GetComponent<Text>()) t->outlineColor = c;
    for (const NodeRef& n : rule.Images)
      if (Node* node = n.Get())
        if (Image* im = node->GetComponent<Image>()) im->color = c;
  }
}

}  // namespace bs
