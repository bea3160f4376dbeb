/*
 * Turns resource paths into loaded assets and keeps the results. A path is trimmed, matched to a
 * file, parsed, and built through the type registry or as a Template; the outcome, null included,
 * is stored under the path. While one asset is being read, the references in it come back into the
 * same loader through the context's callback, so a load can nest. Everything works on one
 * process-wide state, which takes no lock, and emptying that state frees the assets.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/Registration.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Only owned holds ownership; byPath and folders keep raw pointers into it. During a load an asset
// may already be in byPath while a local unique_ptr still owns it.
struct State {
    std::string root = "content/";
    std::map<std::string, Asset*, std::less<>> byPath;  // nullptr: nothing there, or it failed
    // Tells a broken file from an absent one, since both are null in byPath; the callback made in
    // ContextFor reads it.
    std::set<std::string, std::less<>> failed;
    std::vector<std::unique_ptr<Asset>> owned;
    // Keyed by trimmed folder, or "*" for the scan of the whole root.
    std::map<std::string, std::vector<Asset*>, std::less<>> folders;
    int filesRead = 0;
};
State& S() {
    static State s;
    return s;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

enum class FileKind { None, Asset, Template };

// The plain file is tried first: with both Wood.json and Wood.prefab.json present, "Wood" means
// the asset. With neither, *file is left untouched.
FileKind KindOf(const std::string& path, std::string* file) {
    if (Resources::FileExists(path + ".json")) {
        *file = path + ".json";
        return FileKind::Asset;
    }
    if (Resources::FileExists(path + ".prefab.json")) {
        *file = path + ".prefab.json";
        return FileKind::Template;
    }
    return FileKind::None;
}

void EnsureReady() {
    RegisterContentTypes();
    ProjectSettings::Get();  // layer names for the content that follows
}

// Reads the asset or template at `path` into the cache. `quietWithoutType`: folder scans
// pass over JSON files that are not assets (string tables and the like).
Asset* LoadPath(const std::string& path, bool quietWithoutType) {
    State& s = S();
    // A null entry counts as a hit, so a file that failed is not read or reported again. The hit
    // may also be an asset still being read further up the call stack, with its fields not yet
    // filled.
    if (auto it = s.byPath.find(path); it != s.byPath.end()) return it->second;
    std::string file;
    FileKind kind = KindOf(path, &file);
    if (kind == FileKind::None) {
        s.byPath[path] = nullptr;
        return nullptr;
    }
    ReadContext c = Resources::MakeContext(file);
    auto doc = Resources::ReadJson(file, c);
    // Overwrites any entry made early for this path, because the object it points to is freed when
    // the local owner goes out of scope.
    auto fail = [&]() -> Asset* {
        s.byPath[path] = nullptr;
        s.failed.insert(path);
        return nullptr;
    };
    if (!doc) return fail();

    std::unique_ptr<Asset> asset;
    if (kind == FileKind::Template) {
        auto t = Template::FromJson(*doc, c, false);
        if (!t) return fail();
        t->SetResourcePath(path);
        // In the cache before the check, which loads the assets it names: a template may
        // name itself, or one that names it back.
        s.byPath[path] = t.get();
        if (!t->Check(c)) return fail();
        Asset* raw = t.get();
        s.owned.push_back(std::move(t));
        return raw;
    }

    auto type = doc->is_object() ? doc->find("type") : doc->end();
    if (!doc->is_object() || type == doc->end()) {
        if (quietWithoutType) {
            s.byPath[path] = nullptr;
            return nullptr;
        }
        c.Error("", "an asset is {\"type\": name, ...fields}");
        return fail();
    }
    if (!type->is_string()) {
        c.Error("/type", "expected a type name");
        return fail();
    }
    const TypeInfo* info = TypeRegistry::Get().FindByName(type->get_ref<const std::string&>());
    if (!info) {
        c.Error("/type", "unknown type '" + type->get<std::string>() + "'");
        return fail();
    }
    // Components are ruled out before create runs, so none is ever constructed here. A null result
    // falls through to the dynamic_cast below, which yields null and gives the same error.
    std::unique_ptr<Object> made = (!info->isComponent && info->create) ? info->create() : nullptr;
    if (!dynamic_cast<Asset*>(made.get())) {
        c.Error("/type", "'" + info->name + "' is not an asset type");
        return fail();
    }
    asset.reset(static_cast<Asset*>(made.release()));
    asset->SetResourcePath(path);
    // The name is the last path segment: in "Item/Wood" the slash is at 4, so substr(5) gives
    // "Wood"; a path without a slash is used whole.
    asset->SetName(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
    Asset* raw = asset.get();
    // In the cache before its fields are read, so that two assets may name each other.
    s.byPath[path] = raw;
    if (info->readFields) {
        JsonPath top;
        JsonReader r(*doc, c, top);
        info->readFields(*raw, r);
    }
    // Skipped after an error, so a file that is rejected anyway gets no warnings on top.
    if (!c.Failed()) WarnUnknownFields(*info, *raw, *doc, c, "", "type");
    // Assets hold no objects: any {"ref": id} in one names nothing.
    c.ResolveRefs([](std::string_view) -> const RefTarget* { return nullptr; });
    if (c.Failed()) return fail();  // frees the asset: references taken to it die
    s.owned.push_back(std::move(asset));
    return raw;
}

// Resource paths of the asset and template files in `folder` (and below it), by file name.
void ListFolder(const std::string& folder, bool recurse, std::vector<std::string>& out) {
    State& s = S();
    fs::path dir = fs::path(s.root) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::directory_entry> entries;
    for (auto& e : fs::directory_iterator(dir, ec)) entries.push_back(e);
    std::sort(entries.begin(), entries.end(),
              [](auto& a, auto& b) { return a.path().filename().string() < b.path().filename().string(); });
    std::string prefix = folder.empty() ? "" : folder + "/";
    for (auto& e : entries) {
        std::string name = e.path().filename().string();
        if (e.is_directory(ec)) {
            if (recurse) ListFolder(prefix + name, true, out);
            continue;
        }
        // Scene files also end in ".json", so they have to be excluded by their longer ending.
        if (!EndsWith(name, ".json") || EndsWith(name, ".scene.json")) continue;
        // The counts are the lengths of the endings: "Inventory.prefab.json" has 21 characters,
        // minus 12 leaves "Inventory".
        std::string stem = EndsWith(name, ".prefab.json") ? name.substr(0, name.size() - 12)
                                                          : name.substr(0, name.size() - 5);
        std::string path = prefix + stem;
        // Wood.json and Wood.prefab.json give the same path, which must be listed once or the
        // asset would appear twice in the folder.
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
    }
}

// Gives each path one cache key: "/Item/Wood/" becomes "Item/Wood" and "/" becomes "". Doubled
// slashes inside the path stay.
std::string TrimFolder(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    while (!folder.empty() && folder.front() == '/') folder.remove_prefix(1);
    return std::string(folder);
}
}  // namespace

void RegisterContentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreTypes();
    RegisterAsset<ProjectSettings>("ProjectSettings");
    TypeRegistry::Get().Entry(typeid(Asset), "Asset");
    TypeRegistry::Get().Entry(typeid(Template), "Template");
    TypeRegistry::Get().SetBase(typeid(Template), typeid(Asset));
    TypeRegistry::Get().SetBase(typeid(ProjectSettings), typeid(Asset));
}

void Resources::SetRoot(std::string root) {
    // Done before the comparison, so that "content" matches a current root of "content/" and keeps
    // the cache.
    if (!root.empty() && root.back() != '/') root += '/';
    if (root == S().root) return;
    // Cache keys are relative to the root, so entries left in place would answer for the new root
    // with the old root's assets.
    UnloadAll();
    S().root = std::move(root);
}

const std::string& Resources::Root() { return S().root; }

Asset* Resources::Load(std::string_view path) {
    EnsureReady();
    return LoadPath(TrimFolder(path), false);
}

std::vector<Asset*> Resources::Folder(std::string_view folder, bool everyFolder) {
    EnsureReady();
    State& s = S();
    std::string key = everyFolder ? std::string("*") : TrimFolder(folder);
    if (auto it = s.folders.find(key); it != s.folders.end()) return it->second;
    std::vector<std::string> paths;
    ListFolder(everyFolder ? std::string() : key, everyFolder, paths);
    // The walk sorts by file name within each folder, which is not path order: a folder A comes
    // before A.json, giving "A/x" then "A", while by path "A" is first.
    if (everyFolder) std::sort(paths.begin(), paths.end());
    std::vector<Asset*> assets;
    for (auto& p : paths)
        if (Asset* a = LoadPath(p, true)) assets.push_back(a);
    // The list is kept even when empty, so files added to the folder later are not seen until
    // UnloadAll.
    s.folders[key] = assets;
    return assets;
}

// Drops the raw pointers before the assets they point to. Each Asset* handed out earlier dangles
// afterwards, so callers must not keep one across this call or a change of root.
void Resources::UnloadAll() {
    State& s = S();
    ProjectSettings::Reset();
    s.byPath.clear();
    s.failed.clear();
    s.folders.clear();
    s.owned.clear();
    s.filesRead = 0;
}

int Resources::FilesRead() { return S().filesRead; }

// typeid of the reference gives the object's runtime class, so the message names what was really
// loaded.
void Resources::TypeMismatch(std::string_view path, const Asset& found, const std::type_info& wanted) {
    const TypeInfo* f = TypeRegistry::Get().Find(typeid(found));
    Log::Error("Resources: '{}' is {}, not {}", path, f ? DescribeType(typeid(found)) : std::string("another type"),
               DescribeType(wanted));
}

std::string Resources::DisplayName(const std::string& file) { return S().root + file; }

// The error_code overload does not throw; a path that cannot be examined counts as no file.
bool Resources::FileExists(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(S().root) / file, ec);
}

ReadContext Resources::MakeContext(const std::string& file) { return ContextFor(DisplayName(file)); }

ReadContext Resources::ContextFor(std::string displayName) {
    ReadContext c(std::move(displayName));
    // Uses the strict form of LoadPath, so a referenced file without a "type" is an error, and it
    // trims first so that the lookup in failed uses the same key.
    c.loadAsset = [](const std::string& path) -> std::pair<AssetLookup, Object*> {
        std::string p = TrimFolder(path);
        Asset* a = LoadPath(p, false);
        if (a) return {AssetLookup::Loaded, a};
        return {S().failed.count(p) ? AssetLookup::Failed : AssetLookup::Missing, nullptr};
    };
    return c;
}

// A file that cannot be opened is not reported to the context; the caller learns of it through
// `missing`. Bad JSON is reported here.
std::optional<nlohmann::json> Resources::ReadJson(const std::string& file, ReadContext& c, bool* missing) {
    if (missing) *missing = false;
    std::ifstream in(fs::path(S().root) / file, std::ios::binary);
    if (!in) {
        if (missing) *missing = true;
        return std::nullopt;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    // Counts each file opened, whether or not it then parses.
    ++S().filesRead;
    JsonTextError error;
    std::optional<nlohmann::json> doc = ParseJsonText(buf.str(), error);
    if (!doc) c.Error(error.pointer, error.Describe());
    return doc;
}

}  // namespace engine
