/*
 * Turns cloud nodes into typed values and supplies the key and error helpers that the collection
 * templates call. Each Init fetches its JSON, converts the forms it accepts, and throws InitError
 * for the rest before assigning Value, so a failed load keeps the old value. FBList and
 * FBDictionary catch that error per child, log it through LogLegacy and go on with the next child.
 */
#include "game/save/FBDatabase.h"

#include <charconv>
#include <limits>

#include "engine/core/Format.h"

namespace fbdetail {

std::string IndexKey(size_t i) {
    // The largest 64-bit index has 20 digits, so the conversion cannot run out of room and ec
    // needs no check.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
    return std::string(buf, end);
}

// FBList::InitAt uses this to pick orphan keys: with two loaded elements, "1" still names a
// position, while "2" or "01" gets recorded as a removal.
bool IsIndexKey(const std::string& key, size_t count) {
    // Nineteen digits fit in 64 bits, so longer keys are refused before parsing. "0" passes, "07"
    // does not.
    if (key.empty() || key.size() > 19 || (key.size() > 1 && key[0] == '0')) return false;
    size_t v = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // The end check refuses trailing characters: "1x" parses as 1 but stops before the x.
    return ec == std::errc() && ptr == key.data() + key.size() && v < count;
}

void LogLegacy(std::string_view where, const std::string& key, const char* what) {
    engine::Log::Error("Legacy Data? {}", what);
    engine::Log::Debug("The skipped child is {}/{}", where, key);
}

// Both collections call this before touching their items, so a node of the wrong shape leaves them
// as they were.
void ThrowNotObject(std::string_view what, const DataSnapshot& data) {
    throw InitError(std::string(what) + ": node '" + data.Key() + "' is not an object node: " +
                    data.GetRawJsonValue());
}

namespace {

const nlohmann::json& ValueMember(const DataSnapshot& data, const char* type) {
    const nlohmann::json& v = data.Value();
    if (!v.is_object()) throw InitError(std::string(type) + ": node '" + data.Key() + "' is not an object node: " + v.dump());
    auto it = v.find("Value");
    if (it == v.end()) throw InitError(std::string(type) + ": node '" + data.Key() + "' has no \"Value\"");
    return *it;
}

// The cloud keeps leaves as numbers, booleans or texts; a number's text reads as the number.
float AsFloat(const nlohmann::json& v, const char* type, const char* member) {
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        if (auto f = engine::text::ParseFloat(v.get<std::string>())) return *f;
    }
    throw InitError(std::string(type) + ": \"" + member + "\" is not a float: " + v.dump());
}

}  // namespace
}  // namespace fbdetail

using fbdetail::AsFloat;
using fbdetail::ValueMember;

void DInt::Init(const DataSnapshot& data) {
    const nlohmann::json& v = ValueMember(data, "DInt");
    std::optional<int64_t> got;
    if (v.is_number_integer()) {
        // An unsigned number above the int64 range would wrap, 18446744073709551615 becoming -1,
        // and then pass the int check below.
        got = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                  ? std::nullopt
                  : std::optional<int64_t>(v.get<int64_t>());
    } else if (v.is_string()) {
        got = engine::text::ParseInt(v.get<std::string>());
    } else if (v.is_number_float()) {
        // 20.0 is the integer 20 written by a tool that keeps every number as a double.
        const double d = v.get<double>();
        // The range is tested before the cast because casting an out-of-range double is undefined;
        // NaN fails it too. 20.5 casts to 20, differs, and is refused.
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() && d == double(int64_t(d)))
            got = int64_t(d);
    }
    if (!got || *got < std::numeric_limits<int>::min() || *got > std::numeric_limits<int>::max())
        throw InitError("DInt: \"Value\" of node '" + data.Key() + "' is not an integer: " + v.dump());
    Value = static_cast<int>(*got);
}

void DBool::Init(const DataSnapshot& data) {
    const nlohmann::json& v = ValueMember(data, "DBool");
    if (v.is_boolean()) {
        Value = v.get<bool>();
        return;
    }
    if (v.is_string()) {
        if (auto b = engine::text::ParseBool(v.get<std::string>())) {
            Value = *b;
            return;
        }
    }
    throw InitError("DBool: \"Value\" of node '" + data.Key() + "' is not a boolean: " + v.dump());
}

void DFloat::Init(const DataSnapshot& data) { Value = AsFloat(ValueMember(data, "DFloat"), "DFloat", "Value"); }

void DString::Init(const DataSnapshot& data) {
    const nlohmann::json& v = ValueMember(data, "DString");
    // Texts are copied directly, since dump() would add quotes and escapes.
    if (v.is_string()) {
        Value = v.get<std::string>();
    } else if (v.is_number() || v.is_boolean()) {
        // A number or a boolean keeps its text, as the platform's conversion would.
        Value = v.dump();
    } else {
        throw InitError("DString: \"Value\" of node '" + data.Key() + "' is not a text: " + v.dump());
    }
}

void DVector3::Init(const DataSnapshot& data) {
    const nlohmann::json& v = data.Value();
    if (!v.is_object()) throw InitError("DVector3: node '" + data.Key() + "' is not an object node: " + v.dump());
    // Filled apart from Value, so a node with x and y but no z changes nothing.
    engine::Vector3 out{0.f};
    static const char* const names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto it = v.find(names[i]);
        if (it == v.end()) throw InitError(std::string("DVector3: node '") + data.Key() + "' has no \"" + names[i] + "\"");
        out[i] = AsFloat(*it, "DVector3", names[i]);
    }
    Value = out;
}
