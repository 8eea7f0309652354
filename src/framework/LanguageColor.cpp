/*
 * Registers LanguageColor as a component; the class has no behaviour.
 */
#include "framework/LanguageColor.h"

#include "platform/engine/ComponentRegistry.h"

BS_REGISTER_COMPONENT(bs::LanguageColor)
