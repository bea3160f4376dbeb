/*
 * Supplies the three service keys, reading them together at the first request and serving later
 * ones from one static store. Each getter goes through Loaded(), which parses the JSON file if it
 * exists, then has Read() pick a source per key and WellFormed() check its shape. A key found in
 * neither source stays an empty string, and the getter returns it so.
 */
#include "game/sdk/Keys.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

using namespace engine;

namespace Lumbrook {

namespace {

constexpr const char* kFile = "Settings/Keys.json";

struct KeyValues {
    bool loaded = false;
    std::string mediation, attributionApi, attributionSecret;
};

KeyValues& Values() {
    static KeyValues v;
    return v;
}

bool AllOf(std::string_view s, bool (*ok)(char)) {
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }
bool IsLowerHexOrWord(char c) { return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; }

// A key of the wrong shape is reported by name only: the value is a secret.
bool WellFormed(std::string_view name, std::string_view v) {
    if (name == "OSTRANA_MEDIATION_KEY") return v.size() == 86 && AllOf(v, IsKeyChar);
    if (name == "OSTRANA_ATTRIBUTION_API_KEY") {
        size_t u = v.rfind('_');
        // The suffix must be 8 hex digits, which with a total of 18 puts the last underscore at
        // index 9: 18 - 9 - 1 = 8. The 9 characters before it may hold further underscores, since
        // rfind takes the last.
        return v.size() == 18 && u != std::string_view::npos && u > 0 && v.size() - u - 1 == 8 &&
               AllOf(v.substr(u + 1), IsHex) && AllOf(v.substr(0, u), IsLowerHexOrWord);
    }
    return v.size() == 32 && AllOf(v, IsHex);
}

void Read(const nlohmann::json* doc, const char* name, std::string& out) {
    // A variable set to an empty string counts as unset, so the file's value still applies.
    if (const char* env = std::getenv(name); env && *env) {
        out = env;
    } else if (doc && doc->is_object() && doc->contains(name) && (*doc)[name].is_string()) {
        out = (*doc)[name].get<std::string>();
    } else {
        Log::Error("{}: {}: missing; that service starts without a key", Resources::DisplayName(kFile), name);
        return;
    }
    // A badly shaped key is reported but kept, and its getter returns it as it is.
    if (!WellFormed(name, out)) Log::Warning("{}: {} does not have the shape of such a key", Resources::DisplayName(kFile), name);
}

const KeyValues& Loaded() {
    KeyValues& v = Values();
    if (v.loaded) return v;
    // Set before reading, so a missing file or key is reported once, not at each request, until
    // Reload().
    v.loaded = true;
    ReadContext c = Resources::MakeContext(kFile);
    bool missing = false;
    std::optional<nlohmann::json> doc;
    if (Resources::FileExists(kFile)) doc = Resources::ReadJson(kFile, c, &missing);
    const nlohmann::json* d = doc ? &*doc : nullptr;
    Read(d, "OSTRANA_MEDIATION_KEY", v.mediation);
    Read(d, "OSTRANA_ATTRIBUTION_API_KEY", v.attributionApi);
    Read(d, "OSTRANA_ATTRIBUTION_SECRET_KEY", v.attributionSecret);
    return v;
}

}  // namespace

const std::string& Keys::OSTRANA_MEDIATION_KEY() { return Loaded().mediation; }
const std::string& Keys::OSTRANA_ATTRIBUTION_API_KEY() { return Loaded().attributionApi; }
const std::string& Keys::OSTRANA_ATTRIBUTION_SECRET_KEY() { return Loaded().attributionSecret; }
// Assigns in place: references handed out earlier stay valid but read as empty until a getter
// loads again.
void Keys::Reload() { Values() = KeyValues{}; }

}  // namespace Lumbrook
