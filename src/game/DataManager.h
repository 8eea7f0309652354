#pragma once

namespace bs {

// What the tapper game sees of the reward layer's data store: whether the cash-reward service is
// open, `CashOutBool`, false for the whole run when it never opens. The reward layer's own store
// (cashout::DataManager) sets it, so the game needs nothing of that layer to read it.
class DataManager {
 public:
  static DataManager& Instance();

  bool CashOutBool = false;

 private:
  DataManager() = default;
};

}  // namespace bs
