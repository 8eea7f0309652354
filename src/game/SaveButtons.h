#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The settings panel's "Export save" and "Import save" buttons. Export writes the whole save to
// the save file in the data directory; import checks that file and, when it passes, has it
// loaded at the next start (the running game holds the save open). A toast names the file, or
// says why nothing happened.
class SaveButtons : public Component {
 public:
  // Toast texts (language sheet keys); {0} is the file's name, {1} the reason.
  static constexpr std::string_view kExported = "Save written to {0}";
  static constexpr std::string_view kExportFailed = "Save not written: {0}";
  static constexpr std::string_view kImported = "{0} accepted: it loads at the next start";
  static constexpr std::string_view kImportRefused = "{0} refused, nothing changed: {1}";

  // Template properties: "_exportButton", "_importButton" (node paths of Buttons).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  void ExportSave();
  void ImportSave();

  NodeRef exportNode, importNode;
};

}  // namespace bs
