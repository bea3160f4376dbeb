/*
 * Supplies random bytes and SHA-256 digests. RandomBytes uses the source given to SetRandomSource;
 * with none set it tries the kernel, then falls back to OpenSSL. One mutex covers both the source
 * and the drawing of bytes, so a source cannot be swapped while it runs.
 */
#include "services/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace services {

namespace {

// Not recursive: a replacement source runs while this is held, so it must not call RandomBytes or
// SetRandomSource.
std::mutex sourceLock;

Crypto::RandomSource& Source() {
    static Crypto::RandomSource source;
    return source;
}

// The kernel's generator: as strong as OpenSSL's, without setting up OpenSSL's own one,
// which costs a start-up a good share of its time for the first user id.
bool KernelRandom(uint8_t* out, size_t count) {
    for (size_t done = 0; done < count;) {
        // getrandom may give fewer bytes than asked, so each pass continues after those already
        // filled.
        ssize_t got = getrandom(out + done, count - done, 0);
        if (got < 0) {
            // A signal interrupted the call before it delivered anything; ask again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

bool Crypto::RandomBytes(uint8_t* out, size_t count) {
    // Nothing to fill, so `out` may be null and no source is called.
    if (count == 0) return true;
    bool ok;
    {
        std::lock_guard lock(sourceLock);
        if (Source()) {
            ok = Source()(out, count);
        } else if (KernelRandom(out, count)) {
            ok = true;
        } else {
            // Starts again from the first byte, overwriting what the kernel may have filled.
            ok = true;
            // RAND_bytes takes an int count; draw large requests in pieces.
            for (size_t done = 0; ok && done < count;) {
                // A request of 2500000 bytes goes as 1048576, 1048576 and 402848.
                int piece = static_cast<int>(std::min<size_t>(count - done, 1 << 20));
                ok = RAND_bytes(out + done, piece) == 1;
                done += static_cast<size_t>(piece);
            }
        }
    }
    if (!ok) {
        std::memset(out, 0, count);
        char reason[256];
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        engine::Log::Error("Crypto: the secure random source failed ({})", reason);
    }
    return ok;
}

std::vector<uint8_t> Crypto::RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    RandomBytes(bytes.data(), count);
    return bytes;
}

std::string Crypto::Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        engine::Log::Error("Crypto: SHA-256 failed");
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xf];
    }
    return out;
}

void Crypto::SetRandomSource(RandomSource source) {
    std::lock_guard lock(sourceLock);
    Source() = std::move(source);
}

}  // namespace services
