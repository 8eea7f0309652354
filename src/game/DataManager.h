#pragma once

namespace bs {

// Data store of the reward layer. Until that layer runs, all the game needs from it is whether
// the cash-reward service is open: `CashOutBool`, false for the whole run when it never opens.
class DataManager {
 public:
  static DataManager& Instance();

  bool CashOutBool = false;

 private:
  DataManager() = default;
};

}  // namespace bs
