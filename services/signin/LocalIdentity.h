#pragma once
// The test identity the embedded sign-in plugins sign in as, one per provider, kept in the
// data folder ("signin.json") so every run signs in as the same account.
#include <string>

namespace services {

struct LocalIdentity {
    static constexpr const char* kFileName = "signin.json";

    std::string subject;
    std::string email;
    std::string name;

    // The identity for `provider` ("google" or "apple") in `folder`, made and saved the
    // first time. An empty folder keeps it in memory for the process.
    static LocalIdentity Load(const std::string& folder, const std::string& provider);
};

}  // namespace services
