/*
 * Checks SHA-256 against published digests and the random bytes for size, variety and handling of
 * a failing source. The random source is replaced through a static setter and stays in place for
 * later callers, so the test that changes it also has to restore it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "services/crypto/Crypto.h"

using services::Crypto;

namespace {

struct Vector {
    // A std::string and not a C string, because one input contains a zero byte and must keep its
    // length of 2.
    std::string input;
    const char* digest;
};

TEST(Crypto, Sha256MatchesTheKnownVectors) {
    // The 56-byte input leaves no room in its 64-byte block for the padding bit and the 8-byte
    // length, so the padding spills into a second block. The million letters run through many
    // blocks.
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string("\0\xff", 2), "06eb7d6a69ee19e5fbdf749018d3d2abfa04bcbd1365db312eb86dc7169389b8"},
    };
    for (const Vector& v : vectors) EXPECT_EQ(Crypto::Sha256Hex(v.input), v.digest) << v.input.substr(0, 16);
}

TEST(Crypto, Sha256OfUtf8TextHashesItsBytes) {
    // A sign-in nonce is hashed as its UTF-8 bytes; the Korean text must not be re-encoded.
    std::string text = "섬";
    // Confirms that the compiler kept the literal as three UTF-8 bytes, without which the
    // comparison below would mean nothing.
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(Crypto::Sha256Hex(text), Crypto::Sha256Hex("\xEC\x84\xAC"));
    EXPECT_EQ(Crypto::Sha256Hex(text).size(), 64u);
}

TEST(Crypto, RandomBytesAreFreshEachDraw) {
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < 16; ++i) {
        auto bytes = Crypto::RandomBytes(16);
        ASSERT_EQ(bytes.size(), 16u);
        seen.insert(bytes);
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    // Every byte value can come up: 0..255 over enough draws.
    std::set<uint8_t> values;
    for (uint8_t b : Crypto::RandomBytes(1 << 14)) values.insert(b);
    // 16384 draws give about 64 per value on average, so a missing value by mere chance is
    // practically ruled out.
    EXPECT_EQ(values.size(), 256u);
}

TEST(Crypto, AReplacedSourceIsUsedAndAFailingOneIsReportedAndZeroed) {
    Crypto::SetRandomSource([](uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 3);
        return true;
    });
    EXPECT_EQ(Crypto::RandomBytes(4), (std::vector<uint8_t>{0, 3, 6, 9}));

    Crypto::SetRandomSource([](uint8_t* out, size_t n) {
        out[0] = 0xAA;  // half-filled, then fails
        return false;
    });
    engine::LogCapture log;
    // The buffer starts with nonzero values, so zeros afterwards prove that the whole of it was
    // cleared, including the bytes the failing source never touched.
    uint8_t buffer[4] = {1, 2, 3, 4};
    EXPECT_FALSE(Crypto::RandomBytes(buffer, 4));
    EXPECT_EQ(log.Errors(), 1);
    for (uint8_t b : buffer) EXPECT_EQ(b, 0);

    // An empty function brings back the default source; otherwise later draws would go on failing.
    Crypto::SetRandomSource({});
    EXPECT_TRUE(Crypto::RandomBytes(buffer, 4));
}

}  // namespace
