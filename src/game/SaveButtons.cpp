/*
 * Turns a click on either of two buttons into a call through SaveTransferDoor and a toast that
 * reports how it went. Configure reads the node references that Awake resolves to Buttons, so it
 * has to run first. Each handler plays the click sound, runs the transfer and picks the toast by
 * result.ok.
 */
#include "game/SaveButtons.h"

#include "framework/LanguageManager.h"
#include "framework/MusicUtil.h"
#include "framework/TipsView.h"
#include "game/SaveTransferDoor.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace bs {

BS_REGISTER_COMPONENT(SaveButtons)

namespace {

// Without a TipsView the message is dropped. Without a LanguageManager the key itself is the
// pattern, which still reads well because the keys are English sentences with the placeholders in
// them.
void Toast(std::string_view key, std::initializer_list<std::string_view> values) {
  TipsView* tips = TipsView::Instance();
  if (!tips) return;
  // Without the spacing of Japanese texts: it would split the placeholders and the file name.
  LanguageManager* language = LanguageManager::Instance();
  const std::string pattern = language ? language->GetTextByKey(key, false) : std::string(key);
  tips->CreateTipsUI(FormatIndexed(pattern, values));
}

void Click() {
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic("click", false);
}

}  // namespace

void SaveButtons::Configure(Properties& p) {
  p.Get("_exportButton", exportNode);
  p.Get("_importButton", importNode);
}

void SaveButtons::Awake() {
  Button* exportButton = exportNode.Get() ? exportNode.Get()->GetComponent<Button>() : nullptr;
  Button* importButton = importNode.Get() ? importNode.Get()->GetComponent<Button>() : nullptr;
  // Tested before the first AddListener, so one missing button leaves both unhooked.
  if (!exportButton || !importButton) {
    Log::Error("SaveButtons: the template lacks the export or the import button");
    return;
  }
  exportButton->onClick.AddListener([this] { ExportSave(); }, Life());
  importButton->onClick.AddListener([this] { ImportSave(); }, Life());
}

void SaveButtons::ExportSave() {
  Click();
  const SaveTransferDoor::Result result = SaveTransferDoor::Export();
  // On failure {0} is the reason, as kExportFailed has no place for a file name.
  if (result.ok)
    Toast(kExported, {result.file});
  else
    Toast(kExportFailed, {result.problem});
}

void SaveButtons::ImportSave() {
  Click();
  const SaveTransferDoor::Result result = SaveTransferDoor::Import();
  if (result.ok)
    Toast(kImported, {result.file});
  else
    Toast(kImportRefused, {result.file, result.problem});
}

}  // namespace bs
