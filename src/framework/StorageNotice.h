#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

class Text;

// The notice that tells the player about their save, above the game screen: when saving stops
// (a full disk, an error, a save that can only be read or cannot be used at all), when it works
// again, and, at start-up, what a repair of a damaged save could not keep. It watches the health
// of the preference store and of the reward service's wallets each frame; the panel
// ("StorageNotice", text "StorageNotice/Text") shows for kShowSeconds and never takes a press meant
// for the screen under it.
class StorageNotice : public Component {
 public:
  static constexpr double kShowSeconds = 8.0;

  // The language keys of what the notice says.
  static constexpr const char* kDiskFull =
      "Your progress cannot be saved: the disk is full. The game goes on.";
  static constexpr const char* kWriteError =
      "Your progress cannot be saved: the save cannot be written. The game goes on.";
  static constexpr const char* kReadOnly =
      "Your save can only be read: you play with your progress, but nothing is saved.";
  static constexpr const char* kUnavailable =
      "Your save cannot be used: progress will not be saved this time.";
  static constexpr const char* kSavingAgain = "Saving works again: your progress is saved.";
  static constexpr const char* kRepaired =
      "Part of your save was damaged and has been repaired. Not kept:";
  static constexpr const char* kLostProgress = "some game progress";
  static constexpr const char* kLostWallets = "some wallet balances";
  static constexpr const char* kLostHistory = "part of the reward history";
  static constexpr const char* kLostOther = "some other data";
  static constexpr const char* kLostAll =
      "Your save could not be read: a new game has started. The old file is kept.";

  // Every key above, for the language checks.
  static std::vector<std::string> Keys();
  // What the notice says about a state of the store, in the current language; "" for nothing.
  static std::string MessageFor(const SaveHealth& health, bool atStart);

 protected:
  void Awake() override;

 private:
  void Watch(double dt);
  void Show(const std::string& text);

  NodeRef panel_;
  Text* text_ = nullptr;
  bool started_ = false;
  bool saving_ = true;
  double shownFor_ = 0;
};

}  // namespace bs
