#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace bs {

// Typed reader of one component entry of a template. Each Get leaves `out` unchanged when the key
// is absent and returns whether it was present and valid; a wrong type records an error naming
// the property. After Configure, any key nobody read is reported as an unknown property.
class Properties {
 public:
  Properties(const nlohmann::json& entry, Node* node, std::string typeName);

  Node* node() const { return node_; }
  bool Has(std::string_view key) const;

  bool Get(std::string_view key, bool& out);
  bool Get(std::string_view key, int& out);
  bool Get(std::string_view key, float& out);
  bool Get(std::string_view key, std::string& out);
  bool Get(std::string_view key, std::vector<std::string>& out);
  // "#RRGGBB", "#RRGGBBAA", or [r, g, b(, a)] in 0..1.
  bool Get(std::string_view key, Color& out);
  // [x, y]; a single number sets both.
  bool Get(std::string_view key, Vec2& out);
  // [x, y] or [x, y, z].
  bool Get(std::string_view key, Vec3& out);
  // Node path relative to this component's node: "A/B", "." (itself), "..", "../Sibling".
  bool Get(std::string_view key, NodeRef& out);
  // Resource path of a sprite ("Sprites/x"), loaded through Resources.
  bool Get(std::string_view key, SpritePtr& out);
  // A name from a table, e.g. {{"Left", HAlign::Left}, ...}.
  template <class E>
  bool GetEnum(std::string_view key, E& out,
               std::initializer_list<std::pair<std::string_view, E>> names) {
    std::string s;
    if (!Has(key)) return false;
    if (!Get(key, s)) return false;
    for (auto& [name, value] : names)
      if (name == s) {
        out = value;
        return true;
      }
    std::string allowed;
    for (auto& [name, value] : names) {
      if (!allowed.empty()) allowed += '|';
      allowed += name;
    }
    Fail(key, "must be one of " + allowed + ", not \"" + s + "\"");
    return false;
  }
  // The raw value for properties of a custom shape (marks the key read); nullptr if absent.
  const nlohmann::json* Raw(std::string_view key);

  // Records an error about a property; the template then fails to load.
  void Fail(std::string_view key, std::string_view problem);
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Keys present in the entry but never read ("type" excepted).
  std::vector<std::string> UnreadKeys() const;

 private:
  const nlohmann::json* Lookup(std::string_view key);

  const nlohmann::json& entry_;
  Node* node_;
  std::string typeName_;
  std::vector<std::string> read_;
  std::string error_;
};

// Resolves "A/B", ".", "..", "../X" from a node; nullptr when a step is missing.
Node* ResolveNodePath(Node* from, std::string_view path);

// Component types by name, for templates. Engine widgets are registered by the engine; game code
// registers its own next to the class:
//   BS_REGISTER_COMPONENT(ReceiveView)   // in ReceiveView.cpp
// A type with a `void Configure(bs::Properties&)` member gets its template properties from it.
// A registrar object only runs if its object file is linked in: code in a static library must be
// linked whole (or referenced) for its registrations to exist.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Configurer = std::function<void(Component&, Properties&)>;
  struct Entry {
    std::string name;
    Factory create;
    Configurer configure;  // may be empty: the type takes no properties
  };

  // False (and a logged error) when the name is taken.
  static bool Register(std::string name, Factory create, Configurer configure);
  template <class T>
  static bool Register(std::string name) {
    Configurer configure;
    if constexpr (requires(T & t, Properties & p) { t.Configure(p); })
      configure = [](Component& c, Properties& p) { static_cast<T&>(c).Configure(p); };
    return Register(
        std::move(name), [] { return std::make_unique<T>(); }, std::move(configure));
  }
  static const Entry* Find(std::string_view name);
};

}  // namespace bs

#define BS_REGISTER_COMPONENT_CAT2(a, b) a##b
#define BS_REGISTER_COMPONENT_CAT(a, b) BS_REGISTER_COMPONENT_CAT2(a, b)
#define BS_REGISTER_COMPONENT(Type)                                                \
  namespace {                                                                      \
  [[maybe_unused]] const bool BS_REGISTER_COMPONENT_CAT(bsRegistered_, __LINE__) = \
      ::bs::ComponentRegistry::Register<Type>(#Type);                              \
  }
