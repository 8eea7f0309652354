/*
 * Loads templates, sprites and text through Resources from a folder of test data and checks both
 * the results and the error messages. The fixture points the static resource root at that folder
 * and collects error lines from the log, so a test can compare them with Resources::LastError().
 * TemplateProbe is a registered component whose static counters show when a template's components
 * are created, awoken and deleted. The last tests cover the registry that turns a type name into a
 * component.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// Counts its life, and checks in Awake that the template's tree is complete and configured.
class TemplateProbe : public Component {
 public:
  // Static so that the counts outlive the components and can be read without an instance. They
  // carry over between tests in one process, so SetUp resets them.
  static inline int created = 0, awoken = 0, deleted = 0;
  static inline Node* seenTarget = nullptr;
  static inline std::string seenTargetText;

  // Names a node elsewhere in the template, so it can only be resolved once that node exists.
  NodeRef target;
  TemplateProbe() { ++created; }
  ~TemplateProbe() override { ++deleted; }
  // Binds the template's "target" property to the field; a target that cannot be found makes the
  // whole template fail, as the BadTarget case shows.
  void Configure(Properties& p) { p.Get("target", target); }

 protected:
  // Follows the reference and copies the text it finds. If Awake ran before the other nodes were
  // built and configured, the target or its text would be missing here.
  void Awake() override {
    ++awoken;
    seenTarget = target.Get();
    if (seenTarget)
      if (auto* text = seenTarget->GetComponent<Text>()) seenTargetText = text->text;
  }
};

}  // namespace

// Makes the type available to templates by name, like the engine's own widgets.
BS_REGISTER_COMPONENT(TemplateProbe)

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(std::string(BILLSTACK_SOURCE_DIR) + "/tests/platform/engine/data");
    // The sink captures this fixture, so the previous one is kept and must be put back before the
    // fixture is destroyed.
    previousSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
      // Lower levels are dropped, so an empty list means no error was logged.
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    TemplateProbe::created = TemplateProbe::awoken = TemplateProbe::deleted = 0;
    TemplateProbe::seenTarget = nullptr;
    TemplateProbe::seenTargetText.clear();
  }
  void TearDown() override { Log::SetSink(previousSink_); }

  std::vector<std::string> errors;
  World world;

 private:
  Log::Sink previousSink_;
};

TEST_F(ResourcesTest, TemplateBuildsTheTreeWithNodeAndWidgetProperties) {
  Node* panel = Resources::Instantiate("Prefabs/Test/Panel", world);
  // Stops the test on failure and prints the reason, since the lines below use the pointer.
  ASSERT_NE(panel, nullptr) << Resources::LastError();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(panel->parent(), world.root());
  EXPECT_EQ(panel->name(), "Panel");
  EXPECT_EQ(panel->localPosition(), (Vec3{10, -20, 0}));
  EXPECT_EQ(panel->size(), (Vec2{600, 400}));
  EXPECT_TRUE(panel->activeInHierarchy());
  ASSERT_NE(panel->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(panel->GetComponent<Canvas>()->sortingOrder, 5);
  auto* bg = panel->GetComponent<Image>();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->color, Color::FromHex(0x336699));
  EXPECT_FALSE(bg->raycastTarget);

  Node* icon = world.Find("Panel/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->localPosition(), (Vec3{-100, 50, 2}));
  EXPECT_EQ(icon->localEulerAngles(), (Vec3{0, 0, 90}));
  EXPECT_EQ(icon->localScale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(icon->pivot(), (Vec2{0, 1}));
  EXPECT_EQ(icon->size(), (Vec2{64, 16}));  // native size of the sprite
  auto* image = icon->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->sprite, nullptr);
  // The sprite's name is the resource path it was loaded by, not a file name.
  EXPECT_EQ(image->sprite->name, "Sprites/wide");
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
  EXPECT_EQ(image->fillOrigin, Image::FillOrigin::Top);
  EXPECT_FALSE(image->fillClockwise);

  Node* body = world.Find("Panel/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->activeSelf());
  // The lookup passes through Body even though that node is inactive.
  Node* label = world.Find("Panel/Body/Label");
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  // Markup stays in the string as written; loading does not strip or interpret it.
  EXPECT_EQ(text->text, "Earn <color=#FFD700>$5</color>");
  EXPECT_EQ(text->fontSize, 52);
  EXPECT_EQ(text->horizontalAlignment, Text::HAlign::Left);
  EXPECT_EQ(text->verticalAlignment, Text::VAlign::Top);
  EXPECT_TRUE(text->bold);
  EXPECT_EQ(text->color, (Color{1, 1, 1, 0.5f}));

  // The probe's Awake ran once, after every node and property was in place.
  EXPECT_EQ(TemplateProbe::awoken, 1);
  EXPECT_EQ(TemplateProbe::seenTarget, label);
  EXPECT_EQ(TemplateProbe::seenTargetText, text->text);
}

TEST_F(ResourcesTest, EachInstanceIsItsOwnTreeUnderTheGivenParent) {
  Node* holder = world.CreateNode("Holder");
  Node* a = Resources::Instantiate("Prefabs/Test/Panel", holder);
  Node* b = Resources::Instantiate("Prefabs/Test/Panel", holder);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(holder->childCount(), 2u);
  // Moves the icon of one instance only. If the two shared nodes, the other icon would move as
  // well.
  a->Find("Icon")->SetLocalPosition(0, 0);
  EXPECT_EQ(b->Find("Icon")->localPosition(), (Vec3{-100, 50, 2}));
  // One probe per instance, so two in all.
  EXPECT_EQ(TemplateProbe::awoken, 2);
}

TEST_F(ResourcesTest, TemplateUnderAnInactiveParentWaitsToAwake) {
  Node* hidden = world.CreateNode("Hidden");
  hidden->SetActive(false);
  ASSERT_NE(Resources::Instantiate("Prefabs/Test/Panel", hidden), nullptr);
  // The tree is fully built at this point, but Awake is held back until the node becomes active in
  // the hierarchy.
  EXPECT_EQ(TemplateProbe::awoken, 0);
  hidden->SetActive(true);
  EXPECT_EQ(TemplateProbe::awoken, 1);
}

struct TemplateErrorCase {
  const char* path;
  std::vector<std::string> mentions;  // the message must name each of these
};

TEST_F(ResourcesTest, BrokenTemplatesFailWithAMessageNamingTheProblemAndLeaveNothing) {
  // The cases fall into three groups: a file that is missing or cannot be parsed, content that
  // names an unknown type, key, property or target, and paths refused for their form. Content
  // errors must give the node's path within the template, such as "Broken/Frame/Icon", so that its
  // writer can find the place.
  const TemplateErrorCase cases[] = {
      {"Prefabs/Test/Missing", {"\"Prefabs/Test/Missing\"", "not found"}},
      {"Prefabs/Test/UnknownType",
       {"\"Prefabs/Test/UnknownType\"", "\"Broken/Frame/Icon\"", "unknown component type",
        "\"NoSuchWidget\""}},
      {"Prefabs/Test/BadProperty", {"\"Broken/Bar\"", "\"fillAmount\"", "Image", "number"}},
      {"Prefabs/Test/UnknownProperty",
       {"\"Broken/Label\"", "Text", "unknown property", "\"colr\""}},
      {"Prefabs/Test/UnknownNodeKey", {"\"Broken/Label\"", "unknown key", "\"positon\""}},
      {"Prefabs/Test/BadTarget", {"\"Broken/Probe\"", "\"target\"", "\"../Missing\""}},
      {"Prefabs/Test/BadJson", {"\"Prefabs/Test/BadJson\"", "not valid JSON"}},
      {"Prefabs/Test/HugeNumber", {"\"Prefabs/Test/HugeNumber\"", "not valid JSON", "2E340"}},
      {"Prefabs/../secret", {"\"Prefabs/../secret\"", "refused", ".."}},
      {"/etc/passwd", {"refused", "absolute"}},
      {"Prefabs\\Test\\Panel", {"refused", "backslash"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared for each case so that the size check below counts this failure alone.
    errors.clear();
    EXPECT_EQ(Resources::Instantiate(c.path, world), nullptr);
    for (const auto& word : c.mentions)
      EXPECT_NE(Resources::LastError().find(word), std::string::npos) << Resources::LastError();
    // One failure must log exactly one line. This is an ASSERT because the next line reads the
    // first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], Resources::LastError());
    // The broken templates have a root named "Broken", so a hit would mean that a partly built
    // tree was left in the world.
    EXPECT_EQ(world.Find("//Broken"), nullptr);
    // A world step runs before the counts are checked, so removal that waits for a step has been
    // carried out by then.
    world.Step(1.0 / 60);
    EXPECT_EQ(world.staging()->childCount(), 0u);
    EXPECT_EQ(world.root()->childCount(), 1u);  // only the staging node
  }
  // Components of a failed template never ran a hook and are all gone.
  EXPECT_GT(TemplateProbe::created, 0);
  EXPECT_EQ(TemplateProbe::awoken, 0);
  // Creation and deletion must balance. The check that some probes were created keeps this from
  // passing trivially as 0 == 0.
  EXPECT_EQ(TemplateProbe::deleted, TemplateProbe::created);
}

TEST_F(ResourcesTest, ResourcePathsMapToFoldersAndUnsafePathsAreRefused) {
  const auto root = Resources::Root();
  struct Case {
    const char* path;
    const char* extension;
    const char* file;  // relative to the root; nullptr = refused
  };
  // The first step of a path selects the folder, so "DataAssets" becomes "data" and "Sprites"
  // becomes "sprites", and the rest keeps its case. The extension is added only if it is not there
  // yet: "Sprites/coin.png" with ".png" stays coin.png. A path without a folder, or with an empty,
  // "." or ".." step, gives no file.
  const Case cases[] = {
      {"Prefabs/PP_AM/ReceiveView", ".json", "prefabs/PP_AM/ReceiveView.json"},
      {"Sprites/coin", ".png", "sprites/coin.png"},
      {"Sprites/coin.png", ".png", "sprites/coin.png"},
      {"DataAssets/ExtraDataConfig", "", "data/ExtraDataConfig"},
      {"Audio/click.ogg", "", "audio/click.ogg"},
      {"Sheets/Prices", ".json", "sheets/Prices.json"},
      {"", ".json", nullptr},
      {"/etc/passwd", "", nullptr},
      {"Prefabs/../../etc/passwd", "", nullptr},
      {"Prefabs/a/..", "", nullptr},
      {"Prefabs\\x", "", nullptr},
      {"NoFolder", ".json", nullptr},
      // An empty step would turn the rest into an absolute path.
      {"Prefabs//etc/passwd", "", nullptr},
      {"Prefabs//tmp/evil", ".json", nullptr},
      {"Prefabs/a//b", ".json", nullptr},
      {"Prefabs/", ".json", nullptr},
      {"Prefabs/./ReceiveView", ".json", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto file = Resources::FileFor(c.path, c.extension);
    if (c.file) {
      // The optional must hold a value before it is dereferenced below.
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(*file, root / c.file);
    } else {
      EXPECT_FALSE(file.has_value());
    }
  }
}

// A link inside the assets folder that points out of it is refused as a template and a text
// asset, while the same file inside the folder loads.
TEST_F(ResourcesTest, ALinkOutOfTheAssetsFolderIsRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path base = fs::temp_directory_path() / ("billstack-assets-" + std::to_string(getpid()));
  // Leftovers of an earlier run must go first, because create_symlink throws if the link already
  // exists.
  fs::remove_all(base);
  fs::create_directories(base / "assets/prefabs");
  fs::create_directories(base / "outside");
  const std::string doc = R"({"name": "Planted"})";
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(base / "outside/Planted.json") << doc;
  std::ofstream(base / "assets/prefabs/Inside.json") << doc;
  // Two kinds of link are tried: one on the file itself and one on a folder in the middle of the
  // path. Neither path contains "..", so the text of the path alone does not show that it leads
  // outside.
  fs::create_symlink(base / "outside/Planted.json", base / "assets/prefabs/Planted.json");
  fs::create_symlink(base / "outside", base / "assets/prefabs/Out");
  Resources::SetRoot(base / "assets");

  // The same document loads from inside the folder, which shows that the refusals below are due to
  // the links and not to the content.
  EXPECT_NE(Resources::Instantiate("Prefabs/Inside", world), nullptr) << Resources::LastError();
  for (const char* path : {"Prefabs/Planted", "Prefabs/Out/Planted"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Resources::Instantiate(path, world), nullptr);
    EXPECT_NE(Resources::LastError().find("refused"), std::string::npos) << Resources::LastError();
    // Text loading must apply the same rule; the path has no extension here either, so one has to
    // be tried for it.
    EXPECT_FALSE(Resources::LoadText(path).has_value());
  }
  // The root is shared static state, so it is pointed back at the test data before the temporary
  // folder is removed.
  Resources::SetRoot(std::string(BILLSTACK_SOURCE_DIR) + "/tests/platform/engine/data");
  fs::remove_all(base);
}

TEST_F(ResourcesTest, SpritesKnowTheirFileAndPixelSize) {
  SpritePtr wide = Resources::LoadSprite("Sprites/wide");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->name, "Sprites/wide");
  EXPECT_EQ(wide->file, (Resources::Root() / "sprites/wide.png").string());
  EXPECT_EQ(wide->width, 64);
  EXPECT_EQ(wide->height, 16);
  // Compares pointers: a second load returns the same sprite object rather than an equal copy.
  EXPECT_EQ(Resources::LoadSprite("Sprites/wide"), wide);  // cached

  EXPECT_EQ(Resources::LoadSprite("Sprites/none"), nullptr);
  EXPECT_NE(Resources::LastError().find("\"Sprites/none\""), std::string::npos);
  // Fails for a different reason than the missing sprite above: the message is about the content
  // not being a PNG.
  EXPECT_EQ(Resources::LoadSprite("Sprites/fake"), nullptr);
  EXPECT_NE(Resources::LastError().find("not a PNG"), std::string::npos);
  EXPECT_EQ(Resources::LoadSprite("Sprites/../../x"), nullptr);
  EXPECT_NE(Resources::LastError().find("refused"), std::string::npos);
}

TEST_F(ResourcesTest, TextAssetsLoadAsWrittenOrWithAKnownExtension) {
  EXPECT_EQ(Resources::LoadText("DataAssets/notes.txt"), "first line\nsecond line\n");
  // The exact name is not a file, so a known extension is tried: this finds notes.txt, and "Table"
  // below yields JSON text.
  EXPECT_EQ(Resources::LoadText("DataAssets/notes"), "first line\nsecond line\n");
  EXPECT_EQ(Resources::LoadText("DataAssets/Table"), "{\"rows\": 3}\n");
  // A missing asset gives nullopt, which is distinct from an asset with empty text.
  EXPECT_EQ(Resources::LoadText("DataAssets/Nothing"), std::nullopt);
  EXPECT_NE(Resources::LastError().find("\"DataAssets/Nothing\""), std::string::npos);
  EXPECT_EQ(Resources::LoadText("DataAssets/../../CMakeLists.txt"), std::nullopt);
}

TEST(ComponentRegistryTest, EveryEngineWidgetIsKnownByName) {
  for (const char* name :
       {"Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "InputField", "Dropdown",
        "LayoutGroup", "ScrollRect", "RectMask", "Canvas", "CanvasScaler", "CanvasGroup"}) {
    SCOPED_TRACE(name);
    const auto* entry = ComponentRegistry::Find(name);
    // Stops at the first unknown name, since the entry is dereferenced next.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, name);
    EXPECT_NE(entry->create(), nullptr);
  }
  EXPECT_EQ(ComponentRegistry::Find("NoSuchWidget"), nullptr);
}

TEST(ComponentRegistryTest, ANameIsRegisteredOnce) {
  // Nothing here removes the entry again, so the name must not be used by any other registration
  // in this program.
  EXPECT_TRUE(ComponentRegistry::Register<Component>("RegistryTestOnce"));
  EXPECT_FALSE(ComponentRegistry::Register<Component>("RegistryTestOnce"));
  // A name taken by an engine widget is refused in the same way, so a later registration cannot
  // replace it.
  EXPECT_FALSE(ComponentRegistry::Register<Component>("Image"));
}

}  // namespace
}  // namespace bs
