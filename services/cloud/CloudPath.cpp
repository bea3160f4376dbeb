/*
 * Splits, checks, compares and orders slash-separated paths, and reshapes JSON values into the
 * form the tree stores. Normalize is Split followed by Join, which is what drops stray slashes.
 * IsWithin and Overlap compare plain text, so both paths must be normalised beforehand.
 * NormalizeValue works bottom-up and checks object keys with ValidateKey as it goes.
 */
#include "services/cloud/CloudPath.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/reflect/JsonText.h"

namespace services::cloudpath {

std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> keys;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        // Empty pieces are skipped, so "/a//b/" yields "a" and "b".
        if (j > i) keys.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return keys;
}

// `count` limits the result to leading keys: a, b, c with 2 gives "a/b". Larger counts are clamped
// to the number of keys.
std::string Join(const std::vector<std::string>& keys, size_t count) {
    std::string out;
    const size_t n = std::min(count, keys.size());
    for (size_t i = 0; i < n; ++i) {
        if (i) out += '/';
        out += keys[i];
    }
    return out;
}

std::string Normalize(std::string_view path) { return Join(Split(path)); }

static bool HasForbidden(std::string_view s) {
    return s.find_first_of(".#$[]") != std::string_view::npos;
}

// The depth test counts slashes first because that is cheap: n keys need at least n - 1 slashes,
// so only long paths are split. Doubled slashes do not add depth.
std::string Validate(std::string_view path) {
    if (HasForbidden(path))
        return "Invalid path \"" + std::string(path) +
               "\": paths must not contain \".\", \"#\", \"$\", \"[\" or \"]\"";
    // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative there and
    // pass for control characters.
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20)
            return "Invalid path \"" + std::string(path) + "\": control characters are not allowed";
    // The tree is walked recursively: a path as deep as the deepest value text allowed.
    if (std::count(path.begin(), path.end(), '/') >= engine::kMaxJsonDepth &&
        Split(path).size() > static_cast<size_t>(engine::kMaxJsonDepth))
        return "Invalid path: more than " + std::to_string(engine::kMaxJsonDepth) + " keys deep";
    return {};
}

std::string ValidateKey(std::string_view key) {
    if (key.empty()) return "Invalid key \"\": keys must not be empty";
    if (key.find('/') != std::string_view::npos || HasForbidden(key))
        return "Invalid key \"" + std::string(key) +
               "\": keys must not contain \"/\", \".\", \"#\", \"$\", \"[\" or \"]\"";
    return {};
}

bool IsIntegerKey(std::string_view key, long long* value) {
    if (key.empty()) return false;
    size_t digits = key[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and is a text key.
    if (digits == key.size()) return false;
    // "007" and "-0" are text keys, as the database treats them.
    if (key[digits] == '0' && (key.size() > digits + 1 || digits == 1)) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // The whole key must be consumed: "12a" stops at the a and stays text.
    if (ec != std::errc() || end != key.data() + key.size()) return false;
    if (v < INT_MIN || v > INT_MAX) return false;
    if (value) *value = v;
    return true;
}

// Gives "2", "10", "a", where plain text order would put "10" before "2". Since leading zeros are
// refused, two integer keys are equal only if their text is.
bool KeyLess::operator()(std::string_view a, std::string_view b) const {
    long long va = 0, vb = 0;
    const bool ia = IsIntegerKey(a, &va), ib = IsIntegerKey(b, &vb);
    if (ia != ib) return ia;
    if (ia) return va < vb;
    return a < b;
}

bool IsWithin(std::string_view path, std::string_view root) {
    if (root.empty()) return true;
    if (path.size() < root.size() || path.compare(0, root.size(), root) != 0) return false;
    // The character after the root must be a slash, so "a/b" lies within "a" but "ab" does not.
    return path.size() == root.size() || path[root.size()] == '/';
}

bool Overlap(std::string_view a, std::string_view b) { return IsWithin(a, b) || IsWithin(b, a); }

// Children are built in local values, so `out` is left unchanged when a nested key is refused.
bool NormalizeValue(const nlohmann::json& in, nlohmann::json& out, std::string& error) {
    using nlohmann::json;
    if (in.is_array()) {
        json obj = json::object();
        for (size_t i = 0; i < in.size(); ++i) {
            json child;
            if (!NormalizeValue(in[i], child, error)) return false;
            // A null leaves a gap and the other elements keep their index: ["x", null, "y"]
            // becomes {"0": "x", "2": "y"}.
            if (!child.is_null()) obj[std::to_string(i)] = std::move(child);
        }
        out = obj.empty() ? json() : std::move(obj);
        return true;
    }
    if (in.is_object()) {
        json obj = json::object();
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (std::string e = ValidateKey(it.key()); !e.empty()) {
                error = std::move(e);
                return false;
            }
            json child;
            if (!NormalizeValue(it.value(), child, error)) return false;
            if (!child.is_null()) obj[it.key()] = std::move(child);
        }
        // Becoming null lets the level above drop it in turn, so {"a": {"b": null}} ends as null.
        out = obj.empty() ? json() : std::move(obj);
        return true;
    }
    // Binary values have no JSON text form, and a discarded value is the parser's mark for failed
    // input.
    if (in.is_binary() || in.is_discarded()) {
        error = "Unsupported value type";
        return false;
    }
    out = in;
    return true;
}

}  // namespace services::cloudpath
