#pragma once
// How the hero's placement finds a scene portal's arrival point by the portal's name. The
// portals live in the world layer, which fills `find` when they exist; until then no portal
// is found.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct WorldPortalLookup {
    // The arrival point of the scene's first portal named `portalName`, or none.
    static inline std::function<std::optional<engine::Vector3>(const std::string& portalName)> find;

    static std::optional<engine::Vector3> Find(const std::string& portalName) {
        return find ? find(portalName) : std::nullopt;
    }
};
