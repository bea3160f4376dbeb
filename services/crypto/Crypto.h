#pragma once
// Secure random bytes and SHA-256 (OpenSSL), for the sign-in nonce. Any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class Crypto {
public:
    // Fills `out` with `count` bytes from the secure random source. False (with one error)
    // when the source cannot deliver; `out` is then zeroed, never left half random.
    static bool RandomBytes(uint8_t* out, size_t count);
    static std::vector<uint8_t> RandomBytes(size_t count);
    // The SHA-256 digest of the bytes of `data`, as 64 lower-case hexadecimal digits.
    static std::string Sha256Hex(std::string_view data);

    // A test may replace the random source (a scripted byte sequence); an empty function
    // puts the system's back.
    using RandomSource = std::function<bool(uint8_t* out, size_t count)>;
    static void SetRandomSource(RandomSource source);
};

}  // namespace services
