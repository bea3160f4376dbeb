/*
 * Appends one JSON value at a time to the end of the caller's string, so a whole record's text can
 * grow in one buffer.
 */
#include "game/save/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"

namespace savejson {

void AppendString(std::string& out, std::string_view s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendInt(std::string& out, int64_t v) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void AppendFloat(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += '"';
        out += engine::text::FloatText(v);
        out += '"';
        return;
    }
    const float a = std::abs(v);
    // The ordinary range goes straight to the buffer: the same digits FloatJson gives
    // (shortest round trip, fixed notation), without a temporary string per component.
    if (a == 0 || (a >= 1e-5f && a < 1e15f)) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        out.append(buf, end);
        bool whole = true;
        for (char* p = buf; p != end; ++p)
            if (*p == '.') {
                whole = false;
                break;
            }
        // 3 comes out as "3" and gets ".0" added; 0.5 already has its point.
        if (whole) out += ".0";
        return;
    }
    out += engine::text::FloatJson(v);
}

}  // namespace savejson
