#pragma once
// Resources: content assets by resource path under the resource root (default "content/").
//   "Item/Wood"    -> content/Item/Wood.json         (an asset; its "type" names its class)
//   "UI/Inventory" -> content/UI/Inventory.prefab.json (a Template)
// Each file is read once; what it gave (or that it gave nothing) is kept, and loaded assets
// live for the process (tests call UnloadAll). Folder loads are in file-name order.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Traits.h"

namespace engine {

class Resources {
public:
    // A folder path; a trailing "/" is added when missing. Changing it forgets what was loaded.
    static void SetRoot(std::string root);
    static const std::string& Root();

    // The asset at `path`, or nullptr when there is none or it could not be read (reported
    // once, when it was read).
    static Asset* Load(std::string_view path);
    template <class T>
    static T* Load(std::string_view path);

    // Every asset of type T directly in `folder` ("" is the root), sorted by file name.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder);
    template <class T>
    static std::vector<T*> LoadAllAtRoot() { return LoadAll<T>(""); }
    // Every asset of type T in every folder under the root, sorted by resource path.
    template <class T>
    static std::vector<T*> LoadAllInEveryFolder();

    // Forgets and frees everything loaded (tests).
    static void UnloadAll();
    // Content files read since the start or the last UnloadAll.
    static int FilesRead();

    // A context for reading content of `file` (a path under the root): names the file in
    // errors and finds {"asset": path} values through the cache.
    static ReadContext MakeContext(const std::string& file);
    // The same for a file already named for errors (see DisplayName).
    static ReadContext ContextFor(std::string displayName);
    // Reads the JSON file `file` under the root. nullopt when it is missing (`missing` set)
    // or cannot be read as JSON (its syntax, a number no double holds, nesting too deep:
    // reported to the context with line, column and JSON pointer).
    static std::optional<nlohmann::json> ReadJson(const std::string& file, ReadContext& context,
                                                  bool* missing = nullptr);
    // The file name errors use for a path under the root.
    static std::string DisplayName(const std::string& file);
    static bool FileExists(const std::string& file);

private:
    static std::vector<Asset*> Folder(std::string_view folder, bool everyFolder);
    static void TypeMismatch(std::string_view path, const Asset& found, const std::type_info& wanted);
};

template <class T>
T* Resources::Load(std::string_view path) {
    Asset* a = Load(path);
    if (!a) return nullptr;
    T* t = dynamic_cast<T*>(a);
    if (!t) TypeMismatch(path, *a, typeid(T));
    return t;
}

template <class T>
std::vector<T*> Resources::LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (Asset* a : Folder(folder, false))
        if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> Resources::LoadAllInEveryFolder() {
    std::vector<T*> out;
    for (Asset* a : Folder("", true))
        if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
}

// The engine's content types (Template, ProjectSettings). Idempotent; Resources calls it.
void RegisterContentTypes();

}  // namespace engine
