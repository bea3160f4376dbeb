/*
 * Reads the content files under the resource root, loads them through the engine, and turns both
 * the logged errors and the rules' findings into one list of lines. Run takes the files in sorted
 * order and keeps the parsed json, with the loaded asset or the object tree where the kind has
 * one; then it wakes each scene, and last it hands the whole collection to the registered rules.
 * PlaceLine uses the tree to find the object a log line names. Tree nodes point into the json they
 * were made from, so the document must live as long as its tree.
 */
#include "game/check/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/reflect/ReadContext.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::pair<std::string, ContentCheck::Rule>>& Rules() {
    // A local static is built on first use, so AddRule also works when called during another
    // file's static initialisation. Rules run in the order they stand here.
    static std::vector<std::pair<std::string, ContentCheck::Rule>> rules;
    return rules;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
bool StartsWith(std::string_view s, std::string_view start) { return s.substr(0, start.size()) == start; }

// Adds the object, then its components, then its children, so a parent has a lower index than its
// descendants and walks up the tree end. Something that is not an object is left out with all
// below it, yet still uses up its array index, which keeps the pointers true to the file.
void AddObject(const json& o, const std::string& pointer, int parent, ContentTree& t) {
    if (!o.is_object()) return;
    ContentTree::Object node;
    node.node = &o;
    node.pointer = pointer;
    node.parent = parent;
    // The name falls back to the id and then to "Object", so a path never has a gap. An id that is
    // not a string counts as none.
    const std::string id = o.contains("id") && o["id"].is_string() ? o["id"].get<std::string>() : std::string();
    const std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                             : id.empty()                                 ? std::string("Object")
                                                                          : id;
    node.namePath = parent < 0 ? name : t.objects[parent].namePath + "/" + name;
    const int index = static_cast<int>(t.objects.size());
    t.objects.push_back(std::move(node));
    // emplace keeps the first holder of a duplicated id; later ones can't be found by it.
    if (!id.empty()) t.objectById.emplace(id, index);
    if (auto c = o.find("components"); c != o.end() && c->is_array())
        for (size_t k = 0; k < c->size(); ++k) {
            const json& cj = (*c)[k];
            if (!cj.is_object()) continue;
            ContentTree::Component comp;
            comp.node = &cj;
            comp.type = cj.contains("type") && cj["type"].is_string() ? cj["type"].get<std::string>() : std::string();
            comp.pointer = pointer + "/components/" + std::to_string(k);
            comp.object = index;
            // The size before the push is the index this component is about to get, so this has to
            // come before push_back.
            if (cj.contains("id") && cj["id"].is_string())
                t.componentById.emplace(cj["id"].get<std::string>(), static_cast<int>(t.components.size()));
            t.components.push_back(std::move(comp));
        }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (size_t i = 0; i < ch->size(); ++i) AddObject((*ch)[i], pointer + "/children/" + std::to_string(i), index, t);
}

// Whether the registered type `type` is `base` or derives from it.
bool IsA(std::string_view type, std::string_view base) {
    // Equal names match even for a type that is not registered; a derived type is recognised only
    // through the registry.
    if (type == base) return true;
    const engine::TypeInfo* info = engine::TypeRegistry::Get().FindByName(type);
    for (const engine::TypeInfo* b = info ? info->base : nullptr; b; b = b->base)
        if (b->name == base) return true;
    return false;
}

// The resource path and kind of a file under the root; false for files the check passes over.
bool Classify(const std::string& rel, ContentFile& out) {
    // The longer endings are tested first because they also end in ".json".
    // "Scenes/Intro.scene.json" has 23 characters; less 7 in front and 11 behind, the 5 of "Intro"
    // remain. "Localization/en/Item.json" gives "en/Item".
    if (!EndsWith(rel, ".json")) return false;
    if (EndsWith(rel, ".scene.json")) {
        // A scene is known by its bare name, so one in a folder below Scenes/ is passed over.
        if (!StartsWith(rel, "Scenes/") || rel.find('/', 7) != std::string::npos) return false;
        out.kind = ContentFile::Kind::Scene;
        out.path = rel.substr(7, rel.size() - 7 - 11);
    } else if (EndsWith(rel, ".prefab.json")) {
        out.kind = ContentFile::Kind::Template;
        out.path = rel.substr(0, rel.size() - 12);
    } else if (StartsWith(rel, "Localization/")) {
        out.kind = ContentFile::Kind::StringTable;
        out.path = rel.substr(13, rel.size() - 13 - 5);
    } else {
        out.kind = ContentFile::Kind::Asset;
        out.path = rel.substr(0, rel.size() - 5);
    }
    return true;
}

// Directory order is unspecified, so sorting is what gives the report a stable order.
// generic_string writes forward slashes on every platform, which the prefixes in Classify need. A
// root that can't be opened gives an empty list.
std::vector<std::string> FilesUnderRoot() {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path root = engine::Resources::Root();
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), root, ec).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// The characters that may stand beside an object's name in a log line, so that "Site" is not found
// inside "Site2".
bool Breaks(char c) { return c == ' ' || c == ':' || c == '"' || c == '\''; }

}  // namespace

std::string ContentCheck::PlaceLine(const std::string& text, const ContentFile* file) {
    if (StartsWith(text, engine::Resources::DisplayName(""))) return text;
    if (!file) return text;
    // Only the part before the first ": " is searched, so a name mentioned in the message itself
    // does not count.
    const size_t colon = text.find(": ");
    const std::string_view head(text.data(), colon == std::string::npos ? text.size() : colon);
    // The object's path at the start ("Forest Island/Site: ...", "Forest Island islandDatas/0: ...").
    const ContentTree::Object* best = nullptr;
    // The longest path wins: with objects "Island" and "Island 2", the line "Island 2
    // islandDatas/0: bad" fits both at a space, and the second is meant.
    for (const ContentTree::Object& o : file->tree.objects)
        if (StartsWith(head, o.namePath) && (head.size() == o.namePath.size() || Breaks(head[o.namePath.size()])) &&
            (!best || o.namePath.size() > best->namePath.size()))
            best = &o;
    if (best) {
        // For that line the rest " islandDatas/0: bad" becomes ": islandDatas/0: bad", which then
        // follows the object's pointer.
        std::string rest = text.substr(best->namePath.size());
        if (StartsWith(rest, " ")) rest = ":" + rest;
        return file->file + ": " + best->pointer + rest;
    }
    // A type and then the object's own name ("WorldEnviromentObject Rock 3: ..."), when only one
    // object of the file has that name.
    auto nameOf = [](const ContentTree::Object& o) {
        const size_t slash = o.namePath.rfind('/');
        return std::string_view(o.namePath).substr(slash == std::string::npos ? 0 : slash + 1);
    };
    std::map<std::string_view, int> objectsNamed;
    for (const ContentTree::Object& o : file->tree.objects) ++objectsNamed[nameOf(o)];
    const ContentTree::Object* named = nullptr;
    for (const ContentTree::Object& o : file->tree.objects) {
        const std::string_view name = nameOf(o);
        // A name held by two objects is skipped, since the pointer could lead to the wrong one.
        // Among unique names the longest that fits is kept.
        if (objectsNamed[name] != 1 || (named && nameOf(*named).size() >= name.size())) continue;
        // The name must follow a break character, so it can't open the line. When it is not found,
        // `end` has wrapped round, but the test on `at` comes first and `end` goes unread.
        const size_t at = head.find(name);
        const size_t end = at + name.size();
        if (at != std::string_view::npos && at > 0 && Breaks(head[at - 1]) && (end == head.size() || Breaks(head[end])))
            named = &o;
    }
    if (named) return file->file + ": " + named->pointer + ": " + text;
    return file->file + ": " + text;
}

namespace {

bool Reported(const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) return true;
    // A field the type does not have is only warned about when the game loads, but it is a
    // value that silently does nothing.
    return e.level == engine::LogLevel::Warning && StartsWith(e.text, engine::Resources::DisplayName(""));
}

}  // namespace

const json& ContentTree::Component::Fields() const {
    // Static, so the returned reference stays valid. Absent fields and fields that are not an
    // object both read as empty.
    static const json empty = json::object();
    if (!node) return empty;
    auto f = node->find("fields");
    return f != node->end() && f->is_object() ? *f : empty;
}

ContentTree ContentTree::Of(const json& doc) {
    ContentTree t;
    if (!doc.is_object()) return t;
    if (auto r = doc.find("roots"); r != doc.end() && r->is_array())
        for (size_t i = 0; i < r->size(); ++i) AddObject((*r)[i], "/roots/" + std::to_string(i), -1, t);
    if (auto r = doc.find("root"); r != doc.end()) AddObject(*r, "/root", -1, t);
    return t;
}

int ContentTree::ObjectOfId(std::string_view id) const {
    // Objects are asked first, so an id shared by an object and a component gives the object.
    if (auto it = objectById.find(id); it != objectById.end()) return it->second;
    if (auto it = componentById.find(id); it != componentById.end()) return components[it->second].object;
    return -1;
}

std::vector<const ContentTree::Component*> ContentTree::ComponentsOn(int o) const {
    std::vector<const Component*> out;
    for (const Component& c : components)
        if (c.object == o) out.push_back(&c);
    return out;
}

bool ContentTree::Under(int o, int ancestor) const {
    // The object counts as under itself, and an `o` of -1 is under nothing.
    for (; o >= 0; o = objects[o].parent)
        if (o == ancestor) return true;
    return false;
}

void ContentReport::Add(const ContentFile& f, std::string_view pointer, std::string_view message) {
    // An empty pointer is the whole file.
    AddLine(f.file + ": " + (pointer.empty() ? std::string() : std::string(pointer) + ": ") + std::string(message));
}

void ContentReport::AddLine(std::string line) {
    // insert copies the line, so it is still whole when moved into the list. A repeated line keeps
    // only its first place.
    if (seen.insert(line).second) lines.push_back(std::move(line));
}

const ContentFile* CheckedContent::Find(ContentFile::Kind kind, std::string_view path) const {
    for (const ContentFile& f : files)
        if (f.kind == kind && f.path == path) return &f;
    return nullptr;
}

bool CheckedContent::HasResource(std::string_view path) const {
    return Find(ContentFile::Kind::Asset, path) || Find(ContentFile::Kind::Template, path);
}

void CheckedContent::ForEachComponent(std::string_view type,
                                      const std::function<void(const ContentFile&, const ContentTree::Component&)>& f) const {
    for (const ContentFile& file : files) {
        if (file.kind != ContentFile::Kind::Template && file.kind != ContentFile::Kind::Scene) continue;
        for (const ContentTree::Component& c : file.tree.components)
            if (IsA(c.type, type)) f(file, c);
    }
}

void ContentCheck::AddRule(std::string name, Rule rule) {
    auto& rules = Rules();
    for (auto& [n, r] : rules)
        if (n == name) {
            // Replaced where it stands, so the rule keeps its turn in the order.
            r = std::move(rule);
            return;
        }
    rules.emplace_back(std::move(name), std::move(rule));
}

std::vector<ContentCheck::SavedGuid>& GuidTable() {
    static std::vector<ContentCheck::SavedGuid> table;
    return table;
}

void ContentCheck::AddSavedGuid(SavedGuid guid) {
    // Type and field together are the key, so one type may have entries for two different fields.
    for (SavedGuid& g : GuidTable())
        if (g.type == guid.type && g.field == guid.field) {
            g = std::move(guid);
            return;
        }
    GuidTable().push_back(std::move(guid));
}

const std::vector<ContentCheck::SavedGuid>& ContentCheck::SavedGuids() { return GuidTable(); }

std::vector<std::string> ContentCheck::RuleNames() {
    std::vector<std::string> out;
    for (auto& [n, r] : Rules()) out.push_back(n);
    return out;
}

std::vector<std::string> ContentCheck::Run() {
    AddGenericContentRules();
    ContentReport report;
    CheckedContent content;
    const engine::LogLevel printLevel = engine::Log::PrintLevel();
    // The report is the output; the same lines on stderr would only say it twice.
    engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Exception) + 1));
    engine::LogCapture capture;
    // Reports the entries from index `from` on and returns the new total for the next call, so no
    // entry is read twice. If 5 entries were there before a file and 8 after, take(5, file) reads
    // entries 5, 6 and 7 and returns 8.
    auto take = [&](size_t from, const ContentFile* file) {
        const auto& entries = capture.Entries();
        for (size_t i = from; i < entries.size(); ++i)
            if (Reported(entries[i])) report.AddLine(PlaceLine(entries[i].text, file));
        return entries.size();
    };
    size_t taken = 0;
    {
        // Every asset and template as the game loads it.
        engine::World world;
        for (const std::string& rel : FilesUnderRoot()) {
            ContentFile f;
            if (!Classify(rel, f)) continue;
            f.file = engine::Resources::DisplayName(rel);
            engine::ReadContext c = engine::Resources::MakeContext(rel);
            if (auto doc = engine::Resources::ReadJson(rel, c)) f.doc = std::move(*doc);
            // A json file of no other kind is an asset only if it is an object with a type; the
            // rest are not kept, and rules may rely on that.
            if (f.kind == ContentFile::Kind::Asset && !(f.doc.is_object() && f.doc.contains("type"))) continue;
            if (f.kind == ContentFile::Kind::Asset || f.kind == ContentFile::Kind::Template)
                f.asset = engine::Resources::Load(f.path);
            // A controller is checked when an animator first runs it; here, at once.
            if (auto* controller = dynamic_cast<engine::AnimatorController*>(f.asset); controller && !controller->IsPrepared())
                controller->Prepare();
            if (f.kind == ContentFile::Kind::Template || f.kind == ContentFile::Kind::Scene) f.tree = ContentTree::Of(f.doc);
            if (f.kind == ContentFile::Kind::StringTable && f.doc.is_object()) {
                const size_t slash = f.path.find('/');
                if (slash != std::string::npos) {
                    // "en/Item" puts the keys in table "Item" of language "en". The lookup creates
                    // the table even when the file has no keys, so an empty table still counts as
                    // present.
                    auto& keys = content.tables[f.path.substr(0, slash)][f.path.substr(slash + 1)];
                    for (auto it = f.doc.begin(); it != f.doc.end(); ++it) keys.insert(it.key());
                }
            }
            // A json move hands over its heap storage, so the tree's pointers into the document
            // stay good; a copy would leave them pointing at the source. The file is empty after
            // this, which is why the next line uses the stored one.
            content.files.push_back(std::move(f));
            taken = take(taken, &content.files.back());
        }
    }
    // Each scene woken once in a world of its own, as a scene load does it: the checks the
    // game's objects make when they wake are reported against the scene's file. No frame
    // runs: what Start and later frames log depends on the saved game, not on the content.
    for (const ContentFile& f : content.files) {
        if (f.kind != ContentFile::Kind::Scene) continue;
        {
            engine::World world;
            world.GetSystem<engine::SceneManager>().LoadScene(f.path);
        }
        // Read after the scene's world is gone, so lines logged while it is torn down are put to
        // the same scene.
        taken = take(taken, &f);
    }
    // Rules look across files, so they wait until all files and tables have been read.
    for (auto& [name, rule] : Rules()) rule(content, report);
    engine::Log::SetPrintLevel(printLevel);
    return report.Lines();
}
