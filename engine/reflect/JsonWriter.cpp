/*
 * Builds the JSON for the two field kinds that need more than a plain conversion, single floats
 * and event bindings; WriteValue calls both.
 */
#include "engine/reflect/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace reflect_detail {

nlohmann::ordered_json FloatJson(float f) {
    // Range first: converting a float past a long long's range is undefined.
    if (f > -1e15f && f < 1e15f && f == std::trunc(f))
        return nlohmann::ordered_json(static_cast<double>(f));
    char buf[32];
    // Widening 0.1f directly would give 0.10000000149011612; going through its shortest text gives
    // the double 0.1.
    auto r = std::to_chars(buf, buf + sizeof(buf), f);
    *r.ptr = 0;
    return nlohmann::ordered_json(std::strtod(buf, nullptr));
}

nlohmann::ordered_json WriteEventBindings(const std::vector<EventBinding>& bindings, const WriteContext& c) {
    auto a = nlohmann::ordered_json::array();
    for (auto& b : bindings) {
        nlohmann::ordered_json e;
        e["target"] = c.EncodeRef(b.target.Get());
        e["method"] = b.method;
        // An unset argument leaves the key out rather than writing null.
        if (b.argument) e["arg"] = *b.argument;
        a.push_back(std::move(e));
    }
    return a;
}

}  // namespace reflect_detail
}  // namespace engine
