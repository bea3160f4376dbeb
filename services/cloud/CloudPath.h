#pragma once
// Paths, keys and values as the realtime database takes them. A path is keys joined by "/";
// leading, trailing and doubled slashes mean nothing. Keys order as the database lists
// children: keys that read as 32-bit integers first, by number, then the rest by text.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace services::cloudpath {

std::vector<std::string> Split(std::string_view path);
std::string Join(const std::vector<std::string>& keys, size_t count = size_t(-1));
// "a//b/" -> "a/b"
std::string Normalize(std::string_view path);

// Empty when the path may be used; otherwise the reason, naming the path.
std::string Validate(std::string_view path);
// Same for one key of a written value.
std::string ValidateKey(std::string_view key);

bool IsIntegerKey(std::string_view key, long long* value = nullptr);
struct KeyLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

// True when a and b are the same path or one lies inside the other.
bool Overlap(std::string_view a, std::string_view b);
// True when `path` is `root` or lies below it.
bool IsWithin(std::string_view path, std::string_view root);

// Turns a written value into the stored shape: arrays become children "0".."n-1", nulls,
// empty objects and empty arrays go, and objects left empty by that go too (the result is
// then null). Fails with a text when a key is not allowed.
bool NormalizeValue(const nlohmann::json& in, nlohmann::json& out, std::string& error);

}  // namespace services::cloudpath
