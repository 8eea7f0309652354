/*
 * Turns the "UILayers" JSON text into a checked list of layers. The first problem ends the
 * reading: FromJson puts the reason in `error` and returns nullopt, so the caller gets no partial
 * list. On success `error` is left untouched, so the returned optional is what tells the outcome.
 */
#include "cashout/core/UILayersRoot.h"

#include <nlohmann/json.hpp>

#include "cashout/core/LayerNames.h"

namespace bs {

namespace {

// Returns false only for a field that is present with the wrong type; an absent one leaves `out`
// at its default. 2.0 is refused, because the parser keeps it as a floating-point number.
bool ReadInt(const nlohmann::json& layer, const char* field, int& out, std::string& error,
             std::size_t index) {
  const auto it = layer.find(field);
  if (it == layer.end()) return true;
  if (!it->is_number_integer()) {
    error = "layer " + std::to_string(index) + ": \"" + field + "\" must be a whole number";
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace

std::optional<UILayersRoot> UILayersRoot::FromJson(std::string_view text, std::string& error) {
  // With exceptions switched off, malformed text gives a discarded value instead of a throw.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  UILayersRoot root;
  const auto list = json.find("UILayers");
  if (list == json.end()) return root;
  if (!list->is_array()) {
    error = "\"UILayers\" must be a list";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    if (!entry.is_object()) {
      error = "layer " + std::to_string(i) + " is not an object";
      return std::nullopt;
    }
    UILayer layer;
    const auto name = entry.find("name");
    // The type test has to come before get, which throws on a value that is not a string.
    if (name == entry.end() || !name->is_string() ||
        !LayerNames::IsLayerName(name->get<std::string>())) {
      error = "layer " + std::to_string(i) + " has no layer name";
      return std::nullopt;
    }
    layer.name = name->get<std::string>();
    for (const UILayer& earlier : root.UILayers) {
      if (earlier.name == layer.name) {
        error = "layer \"" + layer.name + "\" is given twice";
        return std::nullopt;
      }
    }
    if (!ReadInt(entry, "planeDistance", layer.planeDistance, error, i) ||
        !ReadInt(entry, "orderInLayer", layer.orderInLayer, error, i))
      return std::nullopt;
    root.UILayers.push_back(std::move(layer));
  }
  return root;
}

}  // namespace bs
