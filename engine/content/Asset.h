#pragma once
// Asset: the base of content assets (items, recipes, quests, settings, templates). Loaded by
// Resources from content/<path>.json, whose "type" names the registered asset type; it lives
// for the process and is shared by everyone who loads the same path.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    // The resource path it was loaded from ("Item/Wood"); empty for assets made in code.
    const std::string& GetResourcePath() const { return resourcePath; }
    void SetResourcePath(std::string path) { resourcePath = std::move(path); }

private:
    std::string resourcePath;
};

}  // namespace engine
