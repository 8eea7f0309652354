#pragma once

#include "platform/engine/Component.h"

namespace bs {

// Marks an object whose colours follow the language (through a LanguageTool's colour rules).
class LanguageColor : public Component {};

}  // namespace bs
