#pragma once
// The JSON texts of saved values, byte for byte: members in declaration order, no spaces,
// integers as digits, floats in the shortest form that reads back as the same float with
// ".0" on whole numbers, none as null. One writer serves every record, so the cloud sees the
// same text whichever record wrote it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace savejson {

void AppendString(std::string& out, std::string_view s);
void AppendInt(std::string& out, int64_t v);
// Not-a-number and the infinities are written as the texts "NaN", "Infinity", "-Infinity"
// (quoted): a bare NaN is not JSON and the cloud would refuse the whole write.
void AppendFloat(std::string& out, float v);
inline void AppendBool(std::string& out, bool v) { out += v ? "true" : "false"; }
inline void AppendNull(std::string& out) { out += "null"; }

// An object written member by member: Object(out).Int("Value", 3).End();
class Object {
public:
    explicit Object(std::string& out) : out(out) { out += '{'; }
    Object& Int(std::string_view name, int64_t v) {
        Key(name);
        AppendInt(out, v);
        return *this;
    }
    Object& Float(std::string_view name, float v) {
        Key(name);
        AppendFloat(out, v);
        return *this;
    }
    Object& Bool(std::string_view name, bool v) {
        Key(name);
        AppendBool(out, v);
        return *this;
    }
    Object& String(std::string_view name, const std::optional<std::string>& v) {
        Key(name);
        if (v) AppendString(out, *v);
        else AppendNull(out);
        return *this;
    }
    // The member's value is appended by the caller right after.
    std::string& Raw(std::string_view name) {
        Key(name);
        return out;
    }
    void End() { out += '}'; }

private:
    void Key(std::string_view name) {
        if (!first) out += ',';
        first = false;
        AppendString(out, name);
        out += ':';
    }
    std::string& out;
    bool first = true;
};

}  // namespace savejson
