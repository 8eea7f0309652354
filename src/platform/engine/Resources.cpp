/*
 * Turns resource paths such as "Prefabs/Card" into files under the assets root and loads them as
 * node trees, sprites or text. A path is first checked as text and then mapped to a file;
 * templates and text must also resolve to a place inside the root. Parsed templates and sprites
 * are cached in one process-wide state, which also holds the root and the last error. A template
 * is built in two passes under the staging node, first nodes and components, then component
 * properties, and is moved to its parent only when both succeed.
 */
#include "platform/engine/Resources.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace bs {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The std::less<> comparators let the caches be searched with a string_view without building a
// string.
struct State {
  fs::path root;
  bool rootKnown = false;
  // Shared so that an instantiation under way keeps its document alive even if the cache is
  // cleared meanwhile.
  std::map<std::string, std::shared_ptr<const json>, std::less<>> templates;
  std::map<std::string, SpritePtr, std::less<>> sprites;
  std::string lastError;
};

State& S() {
  static State state;
  return state;
}

bool IsDir(const fs::path& p) {
  // The error_code form does not throw: a path that cannot be examined simply counts as no folder.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

fs::path FindRoot() {
  // A non-empty variable wins over the search below and is used as given, without checking that
  // the folder exists.
  if (const char* env = std::getenv("BILLSTACK_ASSETS"); env && *env) return env;
  std::error_code ec;
  // This link exists on Linux; where it cannot be read, the search moves on to the source tree.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (IsDir(dir / "assets")) return dir / "assets";
      // The parent of the root path is the root path itself, so without this the loop would never
      // end.
      if (dir == dir.root_path()) break;
    }
  // This file sits at <source>/src/platform/engine/.
  fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  if (IsDir(source / "assets")) return source / "assets";
  // Last resort, relative to the working directory.
  return "assets";
}

void SetError(std::string message) {
  Log::Error(message);
  S().lastError = std::move(message);
}

std::string Quote(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q += '"';
  q += s;
  q += '"';
  return q;
}

// Why a resource path is refused, or empty when it is fine.
std::string Refusal(std::string_view path) {
  if (path.empty()) return "is empty";
  if (path.front() == '/') return "is absolute";
  if (path.find('\\') != std::string_view::npos) return "contains a backslash";
  if (path.find('\0') != std::string_view::npos) return "contains a NUL character";
  size_t start = 0;
  // The bound is inclusive so that a trailing slash is seen as an empty last step: for "Prefabs/"
  // start becomes 8, the size, and the path is refused.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    // Whole steps are compared, so a name such as "a..b" is accepted.
    if (part == "..") return "leaves the assets folder (\"..\")";
    // An empty step would make the rest an absolute path ("Prefabs//etc/x").
    if (part.empty() || part == ".") return "has an empty or \".\" step";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (path.find('/') == std::string_view::npos) return "names no folder (\"Folder/name\")";
  return {};
}

// Only "DataAssets" maps to a different word; any first step not listed is lowercased, so "Fonts"
// becomes "fonts".
std::string FolderFor(std::string_view first) {
  if (first == "Prefabs") return "prefabs";
  if (first == "Sprites") return "sprites";
  if (first == "DataAssets") return "data";
  if (first == "Audio") return "audio";
  std::string lower(first);
  // The cast to unsigned char is required: tolower is undefined for a negative char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Whether a file, followed through every link, lies inside the assets folder. Templates and text
// assets are read only from there: a path checked as text can still be turned outwards by a
// planted link.
bool InsideRoot(const fs::path& file) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(Resources::Root(), ec);
  if (ec) return false;
  // Works for a file that does not exist too, so a missing template passes here and is reported as
  // not found when it is read.
  const fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto r = root.begin(), f = real.begin();
  // Compared step by step and not as a string prefix, which would accept /x/assets2 as lying
  // inside /x/assets.
  for (; r != root.end(); ++r, ++f)
    if (f == real.end() || *r != *f) return false;
  return true;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Builds one template into nodes; every problem is reported with the template and the node.
class Builder {
 public:
  explicit Builder(std::string_view templatePath) : template_(templatePath) {}

  // Sets up one node and then its children recursively, stopping at the first problem. A failure
  // leaves the part built so far in place for the caller to destroy.
  bool BuildNode(const json& j, Node* node, const std::string& where) {
    if (!j.is_object()) return Fail(where, "must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = *it;
      if (key == "name") {
        if (!v.is_string()) return Fail(where, "\"name\" must be a string");
        node->SetName(v.get<std::string>());
      } else if (key == "active") {
        if (!v.is_boolean()) return Fail(where, "\"active\" must be true or false");
        node->SetActive(v.get<bool>());
      } else if (key == "position") {
        // Starts from the current position, so [x, y] leaves z unchanged.
        Vec3 p = node->localPosition();
        // Numbers writes through a pointer to x into the fields after it, so this relies on x, y
        // and z being consecutive floats.
        if (!Numbers(v, 2, 3, &p.x)) return Fail(where, "\"position\" must be [x, y] or [x, y, z]");
        node->SetLocalPosition(p);
      } else if (key == "rotation") {
        Vec3 e{};
        if (v.is_number()) {
          e.z = v.get<float>();
        } else if (!Numbers(v, 3, 3, &e.x)) {
          return Fail(where, "\"rotation\" must be degrees about z or [x, y, z]");
        }
        node->SetLocalEulerAngles(e);
      } else if (key == "scale") {
        // Starts at 1 so that [x, y] keeps z at 1, whereas a single number scales all three axes.
        Vec3 s{1, 1, 1};
        if (v.is_number()) {
          s = {v.get<float>(), v.get<float>(), v.get<float>()};
        } else if (!Numbers(v, 2, 3, &s.x)) {
          return Fail(where, "\"scale\" must be a number, [x, y] or [x, y, z]");
        }
        node->SetLocalScale(s);
      } else if (key == "size") {
        Vec2 s{};
        if (!Numbers(v, 2, 2, &s.x)) return Fail(where, "\"size\" must be [width, height]");
        node->SetSize(s);
      } else if (key == "pivot") {
        Vec2 p{};
        if (!Numbers(v, 2, 2, &p.x)) return Fail(where, "\"pivot\" must be [x, y]");
        node->SetPivot(p);
      } else if (key == "components") {
        if (!v.is_array()) return Fail(where, "\"components\" must be a list");
        for (const json& entry : v)
          if (!AddComponent(entry, node, where)) return false;
      } else if (key != "children") {
        // Unknown keys are errors, so a misspelt key is reported instead of being silently
        // ignored.
        return Fail(where, "has unknown key " + Quote(key));
      }
    }
    // Children wait until the loop is over, so a node's own settings and components come before
    // its children whatever the key order.
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) return Fail(where, "\"children\" must be a list");
      for (size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        // The name is needed before the child is built, for its error path. A child that is not an
        // object is called "Node" here and then rejected by BuildNode.
        std::string name = "Node";
        if (c.is_object())
          if (auto n = c.find("name"); n != c.end() && n->is_string()) name = n->get<std::string>();
        Node* child = node->CreateChild(name);
        if (!BuildNode(c, child, where + "/" + name)) return false;
      }
    }
    return true;
  }

  // Properties are read once the whole tree exists, so node paths may point anywhere in it.
  bool ConfigureAll() {
    for (auto& p : pending_) {
      Properties props(*p.entry, p.node, p.type->name);
      // A type without a configure function reads nothing, so properties given to it can only turn
      // up as unread.
      if (p.type->configure) p.type->configure(*p.component, props);
      if (!props.ok()) return Fail(p.where, props.error());
      if (auto unread = props.UnreadKeys(); !unread.empty())
        return Fail(p.where, p.type->name + " has unknown property " + Quote(unread.front()));
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // The entry pointer refers into the parsed document, which must therefore outlive ConfigureAll;
  // Instantiate holds it for that long.
  struct Pending {
    const json* entry;
    Node* node;
    Component* component;
    const ComponentRegistry::Entry* type;
    std::string where;
  };

  bool AddComponent(const json& entry, Node* node, const std::string& where) {
    if (!entry.is_object()) return Fail(where, "a component must be an object with a \"type\"");
    auto t = entry.find("type");
    if (t == entry.end() || !t->is_string()) return Fail(where, "a component has no \"type\" name");
    const std::string name = t->get<std::string>();
    const ComponentRegistry::Entry* type = ComponentRegistry::Find(name);
    if (!type) return Fail(where, "unknown component type " + Quote(name));
    // Only creates and attaches the component. Its properties wait in pending_, since they may
    // refer to nodes that do not exist yet.
    Component* c = node->AddComponent(type->create());
    pending_.push_back({&entry, node, c, type, where});
    return true;
  }

  // The out pointer needs room for maxCount floats. A bad element can leave it partly written, so
  // callers drop the values on failure.
  static bool Numbers(const json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  }

  bool Fail(const std::string& where, std::string_view problem) {
    // Keeps the first problem. The false result lets callers report and leave in one statement.
    if (error_.empty())
      error_ =
          "Template " + Quote(template_) + ": node " + Quote(where) + ": " + std::string(problem);
    return false;
  }

  std::string template_;
  std::vector<Pending> pending_;
  std::string error_;
};

}  // namespace

void Resources::SetRoot(fs::path root) {
  S().root = std::move(root);
  S().rootKnown = true;
  // Cached templates and sprites came from the old root and would otherwise still be served.
  ClearCache();
}

const fs::path& Resources::Root() {
  State& s = S();
  // The search runs once, on first use, unless SetRoot has already given a root.
  if (!s.rootKnown) {
    s.root = FindRoot();
    s.rootKnown = true;
  }
  return s.root;
}

void Resources::ClearCache() {
  S().templates.clear();
  // Sprites still held elsewhere live on through their shared pointers; a later load makes a new
  // object.
  S().sprites.clear();
}

std::optional<fs::path> Resources::FileFor(std::string_view path, std::string_view extension) {
  if (!Refusal(path).empty()) return std::nullopt;
  size_t slash = path.find('/');
  std::string rest(path.substr(slash + 1));
  // The extension is not doubled: "Prefabs/ui/Card" and "Prefabs/ui/Card.json" both give
  // prefabs/ui/Card.json under the root.
  if (!extension.empty() && !rest.ends_with(extension)) rest += extension;
  return Root() / FolderFor(path.substr(0, slash)) / rest;
}

Node* Resources::Instantiate(std::string_view path, World& world) {
  return Instantiate(path, world.root());
}

Node* Resources::Instantiate(std::string_view path, Node* parent) {
  State& s = S();
  // Cleared here but not by LoadSprite or LoadText, so after a success of those two LastError may
  // still hold an older message.
  s.lastError.clear();
  if (!parent || !parent->world()) {
    SetError("Template " + Quote(path) + " has no parent to go under");
    return nullptr;
  }
  if (std::string why = Refusal(path); !why.empty()) {
    SetError("Template path " + Quote(path) + " is refused: it " + why);
    return nullptr;
  }
  std::shared_ptr<const json> doc;
  // A cached template skips the link check and the read, so edits to its file are not seen until
  // ClearCache. The key is the path as written, so with and without ".json" are separate entries.
  if (auto it = s.templates.find(path); it != s.templates.end()) {
    doc = it->second;
  } else {
    const std::optional<fs::path> file = FileFor(path, ".json");
    if (!file || !InsideRoot(*file)) {
      SetError("Template path " + Quote(path) + " is refused: it leads outside " + Root().string());
      return nullptr;
    }
    std::string why;
    const std::optional<std::string> text = ReadFileText(*file, kMaxInputFileBytes, why);
    if (!text) {
      SetError("Template " + Quote(path) + " not found (" + why + ")");
      return nullptr;
    }
    try {
      doc = std::make_shared<const json>(json::parse(*text));
    } catch (const json::exception& e) {  // a syntax error or a number beyond a double
      SetError("Template " + Quote(path) + " is not valid JSON: " + e.what());
      return nullptr;
    }
    // Cached before it is built: a document that parses but fails to build is kept as well.
    s.templates.emplace(std::string(path), doc);
  }

  // Without a "name" in the template the root is called after the last step: "Prefabs/ui/Card"
  // gives "Card".
  std::string rootName(path.substr(path.rfind('/') + 1));
  if (doc->is_object())
    if (auto n = doc->find("name"); n != doc->end() && n->is_string())
      rootName = n->get<std::string>();
  World& world = *parent->world();
  // Built under the inactive staging node: no hook runs until the whole tree is configured.
  Node* built = world.CreateNode(rootName, world.staging());
  Builder builder(path);
  // The short circuit matters: properties are configured only once the whole tree has been built.
  if (!builder.BuildNode(*doc, built, rootName) || !builder.ConfigureAll()) {
    // Removes the half-built tree, so a failed template adds nothing under the parent.
    built->Destroy();
    SetError(builder.error());
    return nullptr;
  }
  built->SetParent(parent);
  return built;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
  State& s = S();
  // Only successes are cached, so a sprite that was missing is looked for again on the next call.
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  if (std::string why = Refusal(path); !why.empty()) {
    SetError("Sprite path " + Quote(path) + " is refused: it " + why);
    return nullptr;
  }
  // Dereferenced without a check because FileFor gives nothing only for a refused path, which has
  // been ruled out above.
  const fs::path file = *FileFor(path, ".png");
  if (!IsFile(file)) {
    SetError("Sprite " + Quote(path) + " not found (no file " + file.string() + ")");
    return nullptr;
  }
  auto size = ReadPngSize(file.string());
  if (!size) {
    SetError("Sprite " + Quote(path) + " is not a PNG image (" + file.string() + ")");
    return nullptr;
  }
  // Holds just the path, file name and dimensions; no pixels are stored here.
  auto sprite =
      std::make_shared<Sprite>(Sprite{std::string(path), file.string(), size->width, size->height});
  s.sprites.emplace(std::string(path), sprite);
  return sprite;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (std::string why = Refusal(path); !why.empty()) {
    SetError("Text asset path " + Quote(path) + " is refused: it " + why);
    return std::nullopt;
  }
  // The name is tried as written first, then with each extension. For "DataAssets/levels" that is
  // levels, levels.json and levels.txt, and the first existing file decides, even if it then
  // cannot be read.
  for (std::string_view ext : {"", ".json", ".txt"}) {
    const std::optional<fs::path> file = FileFor(path, ext);
    if (!file || !IsFile(*file)) continue;
    if (!InsideRoot(*file)) {
      SetError("Text asset path " + Quote(path) + " is refused: it leads outside " +
               Root().string());
      return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text = ReadFileText(*file, kMaxInputFileBytes, why);
    if (!text) {
      SetError("Text asset " + Quote(path) + " cannot be read: " + why);
      return std::nullopt;
    }
    return text;
  }
  SetError("Text asset " + Quote(path) + " not found under " + Root().string());
  return std::nullopt;
}

// Refers to the live string, so copy it if it must survive a later failure or Instantiate call.
const std::string& Resources::LastError() { return S().lastError; }

}  // namespace bs
