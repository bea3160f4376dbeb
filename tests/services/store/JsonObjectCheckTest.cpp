// The store's object check must agree with the JSON library that reads the objects back, or an
// entry could be written that later reads as corrupt (or refused that would read fine).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "services/store/JsonObjectCheck.h"

using services::IsJsonObjectText;

namespace {

// Passing false for exceptions makes the library return a discarded value on bad text instead of
// throwing. Valid JSON that is not an object is refused too.
bool LibrarySays(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    return !doc.is_discarded() && doc.is_object();
}

// No expected answer is stored beside the texts; the test asks the library for each one.
const char* kTexts[] = {
    "{}", " {} ", "\t{\r\n}\n", R"({"a":1})", R"({"a":-0.5e+10,"b":[1,2,{"c":null}],"d":true,"e":false})",
    R"({"s":"\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00"})", "{\"k\":\"섬\"}", R"({"a":[[],{},[{}]]})", R"({"":""})",
    R"({"a":0,"b":10,"c":1.0,"d":1E5,"e":-0})",
    // refused
    "", "[]", "[{}]", "1", "\"{}\"", "null", "{", "}", "{}}", "{} {}", "{,}", R"({"a"})", R"({"a":})", R"({"a":1,})",
    R"({"a" 1})", R"({a:1})", R"({'a':1})", R"({"a":01})", R"({"a":1.})", R"({"a":.5})", R"({"a":1e})", R"({"a":+1})",
    R"({"a":-})", R"({"a":tru})", R"({"a":nul})", R"({"a":[1,]})", R"({"a":[,1]})", R"({"a":"\x"})",
    R"({"a":"\u12"})", R"({"a":"\uD800"})", R"({"a":"\uDC00"})", R"({"a":"\uD800\u0041"})", "{\"a\":\"\x01\"}",
    "{\"a\":\"\xC3\"}", "{\"a\":\"\xC0\xAF\"}", "{\"a\":\"\xED\xA0\x80\"}", "{\"a\":\"\xF4\x90\x80\x80\"}",
    "{\"a\":\"\xFF\"}", "{\"a\":1}\x00", R"({"a":"unterminated})", "{\"a\":[1,2}", "{\"a\":{\"b\":1]}",
};

TEST(JsonObjectCheck, AgreesWithTheLibraryOnHandPickedTexts) {
    for (const char* t : kTexts) {
        std::string text(t);
        EXPECT_EQ(IsJsonObjectText(text), LibrarySays(text)) << text;
    }
    // The length is given because a plain C string would end at the NUL. The 8 bytes are the 7 of
    // {"a":1} plus the NUL, which must make the text refused.
    std::string withNul("{\"a\":1}\0", 8);
    EXPECT_FALSE(IsJsonObjectText(withNul));
}

TEST(JsonObjectCheck, AgreesWithTheLibraryOnMutatedTexts) {
    const std::string seeds[] = {
        R"({"_loginType":2,"_userID":"uid-1","_lastDate":"2026-03-01T09:05:00.0000000"})",
        R"({"slots":[{"ID":101,"Count":-3,"Index":0},{"ID":1.5e3,"Count":null}],"ok":true,"t":"a\"b\u00e9"})",
        "{\"섬\":[[],{},\"\\uD83D\\uDE00\",0.25,false]}",
    };
    // Favours bytes that matter to JSON: structure, number and literal characters, and pieces of
    // UTF-8 sequences.
    const char alphabet[] = "{}[]\":,\\-+.0123456789eEtrufalsn \t\nxu\x80\xC3\xA9\xED\xF0";
    // A fixed seed gives the same mutants on every run, so a failure can be repeated.
    std::mt19937 rng(20261226);
    int accepted = 0;
    for (const std::string& seed : seeds) {
        for (int round = 0; round < 4000; ++round) {
            std::string text = seed;
            // One to three edits keep a mutant close to valid.
            int edits = 1 + static_cast<int>(rng() % 3);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                size_t at = rng() % text.size();
                // The minus one leaves out the array's closing NUL.
                char c = alphabet[rng() % (sizeof alphabet - 1)];
                switch (rng() % 3) {
                    case 0: text[at] = c; break;
                    case 1: text.insert(text.begin() + static_cast<long>(at), c); break;
                    default: text.erase(at, 1); break;
                }
            }
            bool expected = LibrarySays(text);
            accepted += expected;
            ASSERT_EQ(IsJsonObjectText(text), expected) << text;
        }
    }
    // The mutants must exercise both answers to mean anything.
    EXPECT_GT(accepted, 100);
    // Three seeds of 4000 rounds make 12000 mutants, so both bounds leave at least a hundred on
    // either side.
    EXPECT_LT(accepted, 11000);
}

TEST(JsonObjectCheck, RefusesNestingDeeperThanAnyRecordWithoutRecursing) {
    // This text is balanced, so only its depth can get it refused. 100000 levels would strain the
    // stack of a recursive check, while 100 must still pass.
    std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(IsJsonObjectText(deep));
    std::string fine = "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_TRUE(IsJsonObjectText(fine));
}

}  // namespace
