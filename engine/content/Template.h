#pragma once
// Template: a saved tree of objects (content/<path>.prefab.json) that Instantiate builds anew
// each time: {"root": {object}}.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/ObjectTree.h"

namespace engine {

class Template : public Asset {
public:
    const ObjectTree& Tree() const { return tree; }
    const std::string& FileName() const { return file; }

    // Parses and checks a template document; nullptr (and one error) when it is not valid.
    // `check` off skips the stand-in pass (clones of live objects are valid by making).
    static std::unique_ptr<Template> FromJson(const nlohmann::json& doc, ReadContext& context, bool check = true);
    // The stand-in pass on its own (see ObjectTree::Check).
    bool Check(ReadContext& context) const { return tree.Check(context); }

private:
    ObjectTree tree;
    std::string file;
};

}  // namespace engine
