/*
 * Reads typed properties from JSON template entries and keeps the table of component types that
 * templates can name. Each Get goes through Lookup, which notes the key as read, so UnreadKeys can
 * later list the ones nobody asked for. Type errors are gathered in one message rather than
 * thrown. The table fills itself with the engine's widgets on first use, whether that is a
 * registration or a look-up.
 */
#include "platform/engine/ComponentRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/ToggleGroup.h"

namespace bs {

using nlohmann::json;

// The entry is held by reference and must outlive this reader.
Properties::Properties(const json& entry, Node* node, std::string typeName)
    : entry_(entry), node_(node), typeName_(std::move(typeName)) {}

// Does not mark the key as read; only Lookup does that.
bool Properties::Has(std::string_view key) const {
  return entry_.is_object() && entry_.contains(key);
}

const json* Properties::Lookup(std::string_view key) {
  if (!entry_.is_object()) return nullptr;
  auto it = entry_.find(key);
  if (it == entry_.end()) return nullptr;
  // The key counts as read even if its value later proves to have the wrong type, so it is not
  // also listed as unknown. Each key is stored once.
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  return &*it;
}

const json* Properties::Raw(std::string_view key) { return Lookup(key); }

void Properties::Fail(std::string_view key, std::string_view problem) {
  if (!error_.empty()) return;  // the first problem is the one worth reading
  error_ = "property \"" + std::string(key) + "\" of " + typeName_ + " " + std::string(problem);
}

std::vector<std::string> Properties::UnreadKeys() const {
  std::vector<std::string> unread;
  if (!entry_.is_object()) return unread;
  for (auto it = entry_.begin(); it != entry_.end(); ++it)
    if (it.key() != "type" && std::find(read_.begin(), read_.end(), it.key()) == read_.end())
      unread.push_back(it.key());
  return unread;
}

bool Properties::Get(std::string_view key, bool& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  // Fail returns nothing, so the comma expression supplies the false; the other readers use the
  // same form.
  if (!v->is_boolean()) return Fail(key, "must be true or false"), false;
  out = v->get<bool>();
  return true;
}

bool Properties::Get(std::string_view key, int& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  // Judged by the JSON type, so 3.0 is refused although its value is whole.
  if (!v->is_number_integer()) return Fail(key, "must be a whole number"), false;
  out = v->get<int>();
  return true;
}

bool Properties::Get(std::string_view key, float& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  // Whole numbers are accepted here as well as fractions.
  if (!v->is_number()) return Fail(key, "must be a number"), false;
  out = v->get<float>();
  return true;
}

bool Properties::Get(std::string_view key, std::string& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  if (!v->is_string()) return Fail(key, "must be a string"), false;
  out = v->get<std::string>();
  return true;
}

bool Properties::Get(std::string_view key, std::vector<std::string>& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  // An empty list passes and clears out.
  if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](auto& e) { return e.is_string(); }))
    return Fail(key, "must be a list of strings"), false;
  out = v->get<std::vector<std::string>>();
  return true;
}

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The out array needs room for maxCount values. Slots beyond the given numbers keep the caller's
// defaults, and a failure may leave some slots already written, so callers read into a temporary.
bool NumbersOf(const json& v, size_t minCount, size_t maxCount, float* out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

bool Properties::Get(std::string_view key, Color& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1 and stays so when the text has only six digits.
      float c[4] = {0, 0, 0, 1};
      bool good = true;
      // Each step takes two digits, and i / 2 turns positions 1, 3, 5, 7 into channels 0 to 3.
      // "#FF8000" gives 1, 128 / 255 (about 0.502) and 0.
      for (size_t i = 1; i < s.size(); i += 2) {
        int hi = Hex(s[i]), lo = Hex(s[i + 1]);
        // The loop carries on after a bad digit; the values are then dropped and control falls
        // through to the shared error below.
        if (hi < 0 || lo < 0) good = false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (good) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
      }
    }
  } else {
    float c[4] = {0, 0, 0, 1};
    if (NumbersOf(*v, 3, 4, c)) {
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
  }
  Fail(key, "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
  return false;
}

bool Properties::Get(std::string_view key, Vec2& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  // A single number is a shorthand for equal parts: 2 gives {2, 2}.
  if (v->is_number()) {
    out = {v->get<float>(), v->get<float>()};
    return true;
  }
  float c[2];
  if (!NumbersOf(*v, 2, 2, c)) return Fail(key, "must be [x, y] or a number"), false;
  out = {c[0], c[1]};
  return true;
}

bool Properties::Get(std::string_view key, Vec3& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  // The present z is the default, so [x, y] moves a value in the plane and keeps its depth.
  float c[3] = {0, 0, out.z};
  if (!NumbersOf(*v, 2, 3, c)) return Fail(key, "must be [x, y] or [x, y, z]"), false;
  out = {c[0], c[1], c[2]};
  return true;
}

bool Properties::Get(std::string_view key, NodeRef& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  if (!v->is_string()) return Fail(key, "must be a node path"), false;
  std::string path = v->get<std::string>();
  // The path is resolved right now, so the target node must already exist when this property is
  // read.
  Node* target = ResolveNodePath(node_, path);
  if (!target) return Fail(key, "names node \"" + path + "\", which does not exist"), false;
  out = NodeRef(target);
  return true;
}

bool Properties::Get(std::string_view key, SpritePtr& out) {
  const json* v = Lookup(key);
  if (!v) return false;
  // An explicit null clears the sprite and counts as a valid value, unlike an absent key.
  if (v->is_null()) {
    out = nullptr;
    return true;
  }
  if (!v->is_string()) return Fail(key, "must be a sprite path"), false;
  // A missing picture is reported but does not stop the window from loading.
  out = Resources::LoadSprite(v->get<std::string>());
  return true;
}

Node* ResolveNodePath(Node* from, std::string_view path) {
  Node* cur = from;
  // Takes one step per path part. "../X" goes to the parent and then looks for X there; stepping
  // above the root or missing a name makes cur null and ends the loop. An empty path returns the
  // starting node.
  while (cur && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" and a leading or trailing slash do no harm.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent();
    } else {
      cur = cur->Find(part);
    }
  }
  return cur;
}

namespace {

std::vector<ComponentRegistry::Entry>& Entries() {
  // A function-local static is built on first use, so registrar objects can run during static
  // initialisation in whatever order their files are set up.
  static std::vector<ComponentRegistry::Entry> entries;
  return entries;
}

// The engine's own widgets are listed here rather than by registrar objects in their files: this
// library is static, and the linker would drop a widget file that no code refers to by name.
void RegisterEngineComponents() {
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<Dropdown>("Dropdown");
  ComponentRegistry::Register<LayoutGroup>("LayoutGroup");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<RectMask>("RectMask");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
}

// Runs before the first registration or look-up, so the engine's names are taken first; the
// engine's own registrations come back through Register and find the flag already set.
void EnsureEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEngineComponents();
}

}  // namespace

bool ComponentRegistry::Register(std::string name, Factory create, Configurer configure) {
  EnsureEngineComponents();
  auto& entries = Entries();
  // The first registration of a name wins; a later one leaves the table unchanged.
  for (auto& e : entries)
    if (e.name == name) {
      Log::Error("Component type \"" + name + "\" is registered twice");
      return false;
    }
  entries.push_back({std::move(name), std::move(create), std::move(configure)});
  return true;
}

// The pointer refers into a growing vector, so a later successful Register may invalidate it. Use
// it before registering more types. An unknown name gives nullptr.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
  EnsureEngineComponents();
  for (auto& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace bs
