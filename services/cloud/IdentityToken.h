#pragma once
// The identity tokens our embedded sign-in plugins hand out and the cloud reads: the claims
// as a compact JSON text. Not signed: the embedded cloud trusts its own device.
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct IdentityToken {
    std::string provider;  // "google.com" or "apple.com"
    std::string subject;   // the account's stable id at the provider
    std::string email;
    std::string name;
    std::string audience;  // the client id the token was made for
    std::string nonce;     // Apple: the SHA-256 of the raw nonce, as given at login

    std::string Encode() const;
    // None when the text is not a token (not JSON, or no provider or subject).
    static std::optional<IdentityToken> Decode(std::string_view text);

    // SHA-256 of the UTF-8 bytes, lower-case hex: what an Apple token's nonce must be.
    static std::string HashNonce(std::string_view rawNonce);
};

}  // namespace services
