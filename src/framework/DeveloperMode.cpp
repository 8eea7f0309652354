/*
 * Holds one process-wide flag, false at start, behind a getter and setter.
 */
#include "framework/DeveloperMode.h"

namespace bs {
namespace {

bool developerMode = false;

}  // namespace

bool DeveloperMode::On() { return developerMode; }

void DeveloperMode::Set(bool on) { developerMode = on; }

}  // namespace bs
