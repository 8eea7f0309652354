#pragma once

#include <functional>
#include <string>

namespace bs {

// What the settings panel's save buttons ask of the app, which knows where the save lives and
// installs both calls at start-up.
class SaveTransferDoor {
 public:
  struct Result {
    bool ok = false;
    std::string file;     // the save file's name, as the toast shows it
    std::string problem;  // why it failed: the first bad entry of a refused file
  };
  using Call = std::function<Result()>;

  static void Set(Call exportSave, Call importSave);
  // Without the app's calls nothing is written or read, and the result says so.
  static Result Export();
  static Result Import();
};

}  // namespace bs
