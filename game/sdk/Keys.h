#pragma once
// The services' keys. They are build configuration, never text in the code: read once from
// "Settings/Keys.json" under the resource root, each overridable by an environment variable
// of the same name. Their values are secrets: nothing logs them.
#include <string>

namespace Lumbrook {

class Keys {
public:
    static const std::string& OSTRANA_MEDIATION_KEY();
    static const std::string& OSTRANA_ATTRIBUTION_API_KEY();
    static const std::string& OSTRANA_ATTRIBUTION_SECRET_KEY();
    // Reads the file again on the next use (tests, a new resource root).
    static void Reload();
};

}  // namespace Lumbrook
