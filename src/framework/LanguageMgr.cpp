/*
 * Forwards localisation calls to the LanguageManager instance, asking for the Japanese spacing
 * each time. The instance is fetched again on every call, and without one the bare key or no
 * picture is returned.
 */
#include "framework/LanguageMgr.h"

#include "framework/LanguageManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace bs {

BS_REGISTER_COMPONENT(LanguageMgr)

std::string LanguageMgr::GetValueToKey(std::string_view key) {
  LanguageManager* manager = LanguageManager::Instance();
  return manager ? manager->GetTextByKey(key, true) : std::string(key);
}

std::string LanguageMgr::GetValueToKey(std::string_view key, std::string_view value) {
  LanguageManager* manager = LanguageManager::Instance();
  // The value is left out when there is no manager.
  return manager ? manager->GetTextByKey(key, value, true) : std::string(key);
}

SpritePtr LanguageMgr::GetImg(std::string_view name) {
  LanguageManager* manager = LanguageManager::Instance();
  return manager ? manager->GetImgByKey(name) : nullptr;
}

}  // namespace bs
