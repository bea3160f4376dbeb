/*
 * Turns sign-in claims into JSON text and back, and hashes nonces. Encode leaves out empty
 * optional claims and Decode reads a missing claim as empty, so the two agree.
 */
#include "services/cloud/IdentityToken.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

namespace services {

std::string IdentityToken::Encode() const {
    nlohmann::ordered_json j;
    j["provider"] = provider;
    j["sub"] = subject;
    if (!email.empty()) j["email"] = email;
    if (!name.empty()) j["name"] = name;
    if (!audience.empty()) j["aud"] = audience;
    if (!nonce.empty()) j["nonce"] = nonce;
    return j.dump();
}

std::optional<IdentityToken> IdentityToken::Decode(std::string_view text) {
    // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto str = [&](const char* key) {
        auto it = j.find(key);
        // A claim of another type, such as a number for "sub", counts as empty.
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Positional: the order must match the fields of the struct.
    IdentityToken t{str("provider"), str("sub"), str("email"), str("name"), str("aud"), str("nonce")};
    if (t.provider.empty() || t.subject.empty()) return std::nullopt;
    return t;
}

std::string IdentityToken::HashNonce(std::string_view rawNonce) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(rawNonce.data(), rawNonce.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xAF gives "a", then "f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace services
