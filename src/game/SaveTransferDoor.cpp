/*
 * Keeps two replaceable callbacks in one function-local static and forwards Export and Import to
 * them. An empty callback, as both are until Set runs, gives a failed Result with a fixed reason
 * instead of throwing std::bad_function_call.
 */
#include "game/SaveTransferDoor.h"

#include <utility>

namespace bs {
namespace {

struct Calls {
  SaveTransferDoor::Call exportSave;
  SaveTransferDoor::Call importSave;
};

Calls& Installed() {
  static Calls calls;
  return calls;
}

SaveTransferDoor::Result Missing() {
  SaveTransferDoor::Result result;
  result.problem = "this run has no save to move";
  return result;
}

}  // namespace

void SaveTransferDoor::Set(Call exportSave, Call importSave) {
  Installed() = {std::move(exportSave), std::move(importSave)};
}

SaveTransferDoor::Result SaveTransferDoor::Export() {
  return Installed().exportSave ? Installed().exportSave() : Missing();
}

SaveTransferDoor::Result SaveTransferDoor::Import() {
  return Installed().importSave ? Installed().importSave() : Missing();
}

}  // namespace bs
