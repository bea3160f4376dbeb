#include "services/store/JsonObjectCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/reflect/JsonText.h"

namespace services {

namespace {

// Deeper nesting than any record needs; past it the text is refused rather than recursed into.
constexpr int kMaxDepth = engine::kMaxJsonDepth;

class Scanner {
public:
    explicit Scanner(std::string_view t) : p(reinterpret_cast<const uint8_t*>(t.data())), end(p + t.size()) {}

    bool Document() {
        Space();
        if (p == end || *p != '{') return false;
        if (!Value()) return false;
        Space();
        return p == end;
    }

private:
    void Space() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    bool Literal(const char* word, size_t n) {
        if (static_cast<size_t>(end - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (p[i] != static_cast<uint8_t>(word[i])) return false;
        p += n;
        return true;
    }

    bool Digits() {
        const uint8_t* start = p;
        while (p < end && *p >= '0' && *p <= '9') ++p;
        return p > start;
    }

    bool Number() {
        const uint8_t* start = p;
        bool exponent = false;
        if (p < end && *p == '-') ++p;
        if (p == end) return false;
        if (*p == '0') ++p;
        else if (!Digits()) return false;
        if (p < end && *p == '.') {
            ++p;
            if (!Digits()) return false;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            exponent = true;
            ++p;
            if (p < end && (*p == '+' || *p == '-')) ++p;
            if (!Digits()) return false;
        }
        // The reader keeps numbers as doubles: one past their range cannot be read back.
        // Only an exponent or more digits than a double's range has can get there.
        if (exponent || p - start > 300) {
            std::string token(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
            if (!std::isfinite(std::strtod(token.c_str(), nullptr))) return false;
        }
        return true;
    }

    static int HexValue(uint8_t c) {
        if (c >= '0' && c <= '9') return c - '0';
        c |= 0x20;
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    }

    // At the 'u' of an escape: the code unit of its four hex digits (p moves past them), or -1.
    int Escape() {
        if (end - p < 5) return -1;
        int unit = 0;
        for (int i = 1; i <= 4; ++i) {
            int v = HexValue(p[i]);
            if (v < 0) return -1;
            unit = unit * 16 + v;
        }
        p += 5;
        return unit;
    }
    static bool Continuation(uint8_t c) { return (c & 0xC0) == 0x80; }

    // One UTF-8 sequence starting at a byte >= 0x80: no overlong forms, no surrogates, at most
    // U+10FFFF, as a strict decoder wants.
    bool Utf8() {
        uint8_t c = *p;
        size_t left = static_cast<size_t>(end - p);
        if (c >= 0xC2 && c <= 0xDF) {
            if (left < 2 || !Continuation(p[1])) return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3 || !Continuation(p[1]) || !Continuation(p[2])) return false;
            if (c == 0xE0 && p[1] < 0xA0) return false;
            if (c == 0xED && p[1] > 0x9F) return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4 || !Continuation(p[1]) || !Continuation(p[2]) || !Continuation(p[3])) return false;
            if (c == 0xF0 && p[1] < 0x90) return false;
            if (c == 0xF4 && p[1] > 0x8F) return false;
            p += 4;
        } else {
            return false;
        }
        return true;
    }

    bool String() {
        ++p;  // the opening quote
        for (;;) {
            while (p < end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\') ++p;
            if (p == end) return false;
            uint8_t c = *p;
            if (c == '"') {
                ++p;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!Utf8()) return false;
                continue;
            }
            // An escape.
            if (++p == end) return false;
            switch (*p) {
                case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
                    ++p;
                    break;
                case 'u': {
                    // Surrogates come in pairs, high then low, or the text does not decode.
                    int unit = Escape();
                    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
                        ++p;
                        int low = Escape();
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                    }
                    if (unit < 0) return false;
                    break;
                }
                default:
                    return false;
            }
        }
    }

    // Containers are walked with an explicit stack, so no text can run the scanner out of stack.
    bool Value() {
        char stack[kMaxDepth];
        int depth = 0;
        for (;;) {
            // A value is expected here.
            Space();
            if (p == end) return false;
            bool opened = false;
            switch (*p) {
                case '{':
                case '[':
                    if (depth == kMaxDepth) return false;
                    stack[depth++] = static_cast<char>(*p);
                    ++p;
                    Space();
                    if (p < end && *p == (stack[depth - 1] == '{' ? '}' : ']')) {
                        ++p;
                        --depth;
                        break;  // an empty container is a whole value
                    }
                    opened = true;
                    break;
                case '"':
                    if (!String()) return false;
                    break;
                case 't': if (!Literal("true", 4)) return false; break;
                case 'f': if (!Literal("false", 5)) return false; break;
                case 'n': if (!Literal("null", 4)) return false; break;
                default:
                    if (!Number()) return false;
            }
            if (opened && stack[depth - 1] == '{') {
                // First member of an object: its key, then the value.
                if (p == end || *p != '"' || !String()) return false;
                Space();
                if (p == end || *p != ':') return false;
                ++p;
                continue;
            }
            if (opened) continue;  // first element of an array
            // After a value: a separator or the end of containers.
            for (;;) {
                if (depth == 0) return true;
                Space();
                if (p == end) return false;
                char open = stack[depth - 1];
                if (*p == ',') {
                    ++p;
                    if (open == '{') {
                        Space();
                        if (p == end || *p != '"' || !String()) return false;
                        Space();
                        if (p == end || *p != ':') return false;
                        ++p;
                    }
                    break;  // the next value
                }
                if (*p != (open == '{' ? '}' : ']')) return false;
                ++p;
                --depth;
            }
        }
    }

    const uint8_t* p;
    const uint8_t* end;
};

}  // namespace

bool IsJsonObjectText(std::string_view text) { return Scanner(text).Document(); }

}  // namespace services
