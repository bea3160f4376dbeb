#pragma once
// The whole content checked at once (`islands --check-content`): every asset, template and
// scene under the resource root is loaded the way the game loads it, each scene is woken
// once, and then the whole-content rules look at what was read. Every error a load logs and
// every fault a rule finds is one line, "file: /json/pointer: message"; a check that a later
// piece adds to its own load path is reported with no change here.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Asset;
}

// The objects and components of one template or scene file, with where each sits in it.
struct ContentTree {
    struct Object {
        const nlohmann::json* node = nullptr;
        std::string pointer;   // "/roots/2/children/0"
        std::string namePath;  // "Island 2/Site": how the game's own errors name it
        int parent = -1;
    };
    struct Component {
        const nlohmann::json* node = nullptr;
        std::string type;
        std::string pointer;  // "/roots/2/components/1"
        int object = 0;
        const nlohmann::json& Fields() const;
    };
    std::vector<Object> objects;
    std::vector<Component> components;
    std::map<std::string, int, std::less<>> objectById;
    std::map<std::string, int, std::less<>> componentById;

    static ContentTree Of(const nlohmann::json& doc);
    // The object of `id`, or the object holding the component of `id`; -1 when none.
    int ObjectOfId(std::string_view id) const;
    // Components on object `o`.
    std::vector<const Component*> ComponentsOn(int o) const;
    // True when object `o` is `ancestor` or lies under it.
    bool Under(int o, int ancestor) const;
};

// One content file as the check read it.
struct ContentFile {
    enum class Kind { Asset, Template, Scene, StringTable };
    Kind kind = Kind::Asset;
    std::string path;  // resource path ("Item/Wood"); a scene's name; "en/Item" for a table
    std::string file;  // as errors name it ("content/Item/Wood.json")
    nlohmann::json doc;
    engine::Asset* asset = nullptr;  // what the load gave (assets and templates)
    ContentTree tree;                // templates and scenes
};

class ContentReport {
public:
    void Add(const ContentFile& f, std::string_view pointer, std::string_view message);
    void AddLine(std::string line);
    const std::vector<std::string>& Lines() const { return lines; }

private:
    std::vector<std::string> lines;
    std::set<std::string> seen;
};

class CheckedContent {
public:
    std::vector<ContentFile> files;
    // language -> table -> keys
    std::map<std::string, std::map<std::string, std::set<std::string>, std::less<>>, std::less<>> tables;

    const ContentFile* Find(ContentFile::Kind kind, std::string_view path) const;
    // An asset or template file at the resource path.
    bool HasResource(std::string_view path) const;
    bool HasTemplate(std::string_view path) const { return Find(ContentFile::Kind::Template, path); }
    bool HasScene(std::string_view name) const { return Find(ContentFile::Kind::Scene, name); }
    // Every component of the type named (or one derived from it) in templates and scenes.
    void ForEachComponent(std::string_view type,
                          const std::function<void(const ContentFile&, const ContentTree::Component&)>& f) const;
};

struct ContentCheck {
    // A component that saves its state by a GUID field: the field must be set, and unique among
    // every scene's components of the same `space` (the save list they share).
    struct SavedGuid {
        std::string type;   // component type (derived types too)
        std::string field;
        std::string what;   // "build site", for the lines
        std::string space;  // "collect": the build sites, bridges, teleports and islands
        // Whether this one saves (a regrowing resource does not); none: always.
        std::function<bool(const nlohmann::json& fields)> saves;
    };
    static void AddSavedGuid(SavedGuid guid);
    static const std::vector<SavedGuid>& SavedGuids();

    // A whole-content rule: looks at everything read and reports what is wrong.
    using Rule = std::function<void(const CheckedContent&, ContentReport&)>;
    // Adds a rule (a later piece adds its own here); a name already there is replaced.
    static void AddRule(std::string name, Rule rule);
    static std::vector<std::string> RuleNames();

    // Checks the content under the resource root (the caller registers the game's types and
    // installs the services the scenes meet when they wake). The lines found, in file order.
    static std::vector<std::string> Run();

    // A line logged while `file` loaded or woke, as the report gives it: one that names a
    // content file stays; one that starts with an object's path in the file ("Island 2/Site:
    // ...") gets the file and the object's pointer in its place; one that names an object by
    // a name no other object of the file has ("WorldEnviromentObject Rock 3: ...") gets them
    // in front; any other gets the file in front.
    static std::string PlaceLine(const std::string& text, const ContentFile* file);
};

// The rules every content has (references, saved GUIDs, animators, the names code uses,
// string tables); ContentCheck adds them before its first run.
void AddGenericContentRules();
// The quest chain's rules (game/check/QuestRules.cpp).
void AddQuestContentRules();
// What the player meets on screen: flag events bound, panel rows for the longest recipe, item
// and equipment names (game/check/PlayerFacingRules.cpp).
void AddPlayerFacingContentRules();
