#pragma once
// Looking up the templates the screens are made from, so that an operation can check what
// it needs before it changes anything.
#include <string>
#include "engine/content/Template.h"

namespace ui_template {
// The template at `path`, or nullptr after one error naming the path and `who` (a broken
// template file is reported by the loader the first time, with the field's pointer).
engine::Template* Find(const std::string& path, const char* who);
// True when a root object of the template carries a component of type T or one derived
// from it (types known by their registration, with their bases).
bool RootHas(const engine::Template& t, const std::type_info& type);
// Find, then RootHas(UIBase): nullptr after one error when either is missing.
engine::Template* FindWithUIBase(const std::string& path, const char* who);
}  // namespace ui_template
