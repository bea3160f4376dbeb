/*
 * Parses JSON text under a nesting limit and turns a failure into a kind, message, line, column
 * and, where it helps, a JSON pointer. ParseJsonText runs the library's event parser with
 * GuardedSax, which forwards events to the DOM builder while tracking the open containers. A false
 * return from the handler stops the parse, and ParseJsonText then works out the text position from
 * what the handler recorded. Two helpers work on values already parsed: one takes a whole number
 * within limits, the other checks nesting.
 */
#include "engine/reflect/JsonText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/reflect/ReadContext.h"

namespace engine {

namespace {

using json = nlohmann::json;

// The library's DOM builder, with the place of each value kept so that an error can name
// its JSON pointer, and a depth cap.
class GuardedSax {
public:
    // The false turns off exceptions in the DOM builder; errors arrive through parse_error below.
    GuardedSax(json& out, int maxDepth) : dom(out, false), maxDepth(maxDepth) {}

    bool null() { return Scalar(dom.null()); }
    bool boolean(bool v) { return Scalar(dom.boolean(v)); }
    bool number_integer(json::number_integer_t v) { return Scalar(dom.number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Scalar(dom.number_unsigned(v)); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return Scalar(dom.number_float(v, s)); }
    bool string(json::string_t& v) { return Scalar(dom.string(v)); }
    bool binary(json::binary_t& v) { return Scalar(dom.binary(v)); }
    bool key(json::string_t& k) {
        // Keys occur only inside an object, so there is an open level here.
        levels.back().key = k;
        return dom.key(k);
    }
    // Open runs first, so a container past the limit never reaches the DOM builder.
    bool start_object(std::size_t n) { return Open(false) && dom.start_object(n); }
    bool end_object() { return Close(dom.end_object()); }
    bool start_array(std::size_t n) { return Open(true) && dom.start_array(n); }
    bool end_array() { return Close(dom.end_array()); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
        failed = true;
        errorAt = position;
        tokenSize = lastToken.size();
        // The library reports bad syntax with its parse_error type; a number too large for a
        // double, such as 1e999, comes with another type.
        kind = std::is_same_v<Exception, json::parse_error> ? JsonTextError::Kind::Syntax : JsonTextError::Kind::Number;
        message = ex.what();
        // A syntax error sits between values: its line and column say more than the last key.
        if (kind == JsonTextError::Kind::Number) pointer = Pointer();
        return false;
    }

    bool failed = false;
    bool tooDeep = false;
    size_t errorAt = 0;
    size_t tokenSize = 0;
    JsonTextError::Kind kind = JsonTextError::Kind::Syntax;
    std::string message;
    std::string pointer;

private:
    // One open container. Arrays use `index`, the position of the value now expected; objects use
    // `key`, the last key seen.
    struct Level {
        bool array = false;
        size_t index = 0;
        std::string key;
    };

    bool Scalar(bool ok) {
        // Counted after the value is accepted. When the third value of [1, 2, 1e999] fails, the
        // index is 2 and the pointer "/2" names it.
        if (!levels.empty() && levels.back().array) ++levels.back().index;
        return ok;
    }
    bool Open(bool array) {
        // With maxDepth 2, "[[" is accepted and a third bracket refused. The pointer is built
        // before any push, so it names the refused container.
        if (static_cast<int>(levels.size()) >= maxDepth) {
            failed = tooDeep = true;
            kind = JsonTextError::Kind::Depth;
            pointer = Pointer();
            return false;
        }
        levels.push_back({array, 0, {}});
        return true;
    }
    bool Close(bool ok) {
        levels.pop_back();
        // A closed container counts as one finished value of its parent, so the parent's index
        // moves on.
        return Scalar(ok);
    }
    // Goes from the outermost level inwards: the second element of the list under "a" gives
    // "/a/1".
    std::string Pointer() const {
        std::string out;
        for (const Level& l : levels) {
            if (l.array)
                out += "/" + std::to_string(l.index);
            else
                AppendPointerToken(out, l.key);
        }
        return out;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom;
    std::vector<Level> levels;
    int maxDepth;
};

// Where the opening bracket past `maxDepth` sits (the SAX events carry no position).
size_t DepthLimitOffset(std::string_view text, int maxDepth) {
    // Counting brackets is enough, because the parser has already accepted the text before the one
    // sought. "[[[" with a limit of 2 returns offset 2.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are not counted.
            if (ch == '\\') ++i;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) return i;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return text.size();
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." ->
// "syntax error ..."
std::string Bare(std::string what) {
    // Each prefix is cut only if present: an overflow message has the bracketed part but no "parse
    // error" part.
    if (what.rfind("[json.exception.", 0) == 0)
        if (size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    if (what.rfind("parse error", 0) == 0)
        if (size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    return what;
}

}  // namespace

std::string JsonTextError::Describe() const {
    std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    switch (kind) {
        case Kind::Syntax: return "JSON syntax error at " + where + ": " + message;
        case Kind::Number: return "JSON number out of range at " + where + ": " + message;
        // For this kind `message` holds just the limit as a number.
        case Kind::Depth: return "JSON nested deeper than " + message + " levels at " + where;
    }
    return message;
}

// `error` is written only on failure; after a success it keeps whatever the caller had in it.
std::optional<json> ParseJsonText(std::string_view text, JsonTextError& error, int maxDepth) {
    json out;
    GuardedSax sax(out, maxDepth);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &sax) && !sax.failed;
    } catch (const json::exception& e) {
        // Not expected from the parser with this handler; kept so no input can escape as one.
        sax.failed = true;
        sax.message = e.what();
    }
    if (ok) return out;
    // The library gives the characters read so far: a syntax error is at the last of them, a
    // number at the start of its token.
    size_t at = std::min(sax.errorAt, text.size());
    // In "[1e999]" the library has read 6 characters and the token has 5, so the error lands on
    // offset 1. The inner min keeps the subtraction from wrapping below zero.
    if (sax.tooDeep)
        at = DepthLimitOffset(text, maxDepth);
    else if (sax.kind == JsonTextError::Kind::Number)
        at -= std::min(at, sax.tokenSize);
    else if (at > 0)
        --at;
    error = JsonTextError{};
    error.kind = sax.kind;
    error.pointer = sax.pointer;
    error.message = sax.tooDeep ? std::to_string(maxDepth) : Bare(sax.message);
    // Columns count bytes, so a character of several UTF-8 bytes moves the column by more than
    // one.
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return std::nullopt;
}

std::optional<long long> JsonWholeNumber(const json& j, long double lo, long double hi) {
    hi = std::min(hi, static_cast<long double>(std::numeric_limits<long long>::max()));
    // Tested first because is_number_integer is also true for unsigned values, and reading one
    // above the long long range as signed would change it.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (static_cast<long double>(u) > hi) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (j.is_number_integer()) {
        const auto n = j.get<long long>();
        if (static_cast<long double>(n) < lo || static_cast<long double>(n) > hi) return std::nullopt;
        return n;
    }
    if (!j.is_number_float()) return std::nullopt;
    const double d = j.get<double>();
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(d >= lo && d <= hi) || d != std::trunc(d)) return std::nullopt;
    return static_cast<long long>(d);
}

// Uses its own stack instead of recursion, so a very deep value cannot exhaust the call stack. The
// int is the number of containers around the value: [[1]] with a limit of 1 passes the outer list
// (0 + 1) and returns true at the inner one (1 + 1).
bool JsonDeeperThan(const json& value, int maxDepth) {
    std::vector<std::pair<const json*, int>> stack{{&value, 0}};
    while (!stack.empty()) {
        auto [v, depth] = stack.back();
        stack.pop_back();
        if (!v->is_structured()) continue;
        if (depth + 1 > maxDepth) return true;
        for (const json& child : *v)
            if (child.is_structured()) stack.push_back({&child, depth + 1});
    }
    return false;
}

}  // namespace engine
