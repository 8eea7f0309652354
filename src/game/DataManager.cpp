/*
 * Hands out one process-wide store, built on first use.
 */
#include "game/DataManager.h"

namespace bs {

DataManager& DataManager::Instance() {
  static DataManager instance;
  return instance;
}

}  // namespace bs
