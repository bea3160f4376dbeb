#pragma once
// Reading JSON text that comes from outside the code (content, settings, input scripts, saved
// entries, cloud writes). Whatever the library objects to (syntax, a number no double holds)
// comes back as one error with where it sits; nothing is thrown. Nesting is capped: values
// are walked recursively all over (copies, dumps, readers), so a text nested deeper than any
// content or save needs is refused before it can overflow the stack.
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects inside each other; content and saves stay below a few dozen.
inline constexpr int kMaxJsonDepth = 512;

struct JsonTextError {
    enum class Kind { Syntax, Number, Depth };
    Kind kind = Kind::Syntax;
    std::string pointer;  // JSON pointer of the number or container refused (none for syntax)
    size_t line = 1;
    size_t column = 1;
    std::string message;  // the library's words, without its prefix

    // "JSON syntax error at line 3, column 5: ...", "JSON number out of range at ...",
    // "JSON nested deeper than 512 levels at ...".
    std::string Describe() const;
};

// The value of `text`, or nullopt with `error` filled.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonTextError& error,
                                            int maxDepth = kMaxJsonDepth);

// A JSON number as a whole number from `lo` to `hi` (an integer, or a float with nothing
// after the point), checked before any conversion; nullopt when it is not one or does not
// fit (at most a long long's range).
std::optional<long long> JsonWholeNumber(const nlohmann::json& value, long double lo, long double hi);
// The same for an integer type T.
template <class T>
std::optional<T> JsonInteger(const nlohmann::json& value) {
    std::optional<long long> n = JsonWholeNumber(value, static_cast<long double>(std::numeric_limits<T>::min()),
                                                 static_cast<long double>(std::numeric_limits<T>::max()));
    if (!n) return std::nullopt;
    return static_cast<T>(*n);
}

// Whether a value in memory nests arrays and objects deeper than `maxDepth` (walked without
// recursion).
bool JsonDeeperThan(const nlohmann::json& value, int maxDepth = kMaxJsonDepth);

}  // namespace engine
