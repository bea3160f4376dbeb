/*
 * Builds the look of a world object from its template and finds the parts of it by name.
 */
#include "game/world/WorldBody.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/world/WorldContentCheck.h"

using namespace engine;

SceneObject* WorldBody::Build(SceneObject& owner, const Template* body) {
    if (!body) return nullptr;
    SceneObject* made = Instantiate(body, owner.GetTransform());
    if (!made) Log::Error("{}: its look could not be made from its template", WorldContentCheck::PathOf(&owner));
    return made;
}

SceneObject* WorldBody::Find(SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    SceneObject* found = nullptr;
    // The walk goes on after a match, so the !found test keeps the first object when several share
    // a name.
    root->ForEachInTree([&](SceneObject* o) {
        if (!found && o->GetName() == name) found = o;
    });
    return found;
}
