#include "services/signin/LocalIdentity.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "services/cloud/CloudBackend.h"

namespace services {

namespace {
LocalIdentity Make(const std::string& provider) {
    const std::string id = MakeCloudUserId();
    return {provider + "-" + id, "player." + id.substr(0, 8) + "@" + provider + ".local", "Local Player"};
}
}  // namespace

LocalIdentity LocalIdentity::Load(const std::string& folder, const std::string& provider) {
    if (folder.empty()) {
        static std::map<std::string, LocalIdentity> memory;
        auto it = memory.find(provider);
        if (it == memory.end()) it = memory.emplace(provider, Make(provider)).first;
        return it->second;
    }
    namespace fs = std::filesystem;
    const fs::path file = fs::path(folder) / kFileName;
    nlohmann::json all = nlohmann::json::object();
    if (std::ifstream in(file); in) {
        std::stringstream text;
        text << in.rdbuf();
        engine::JsonTextError error;
        all = engine::ParseJsonText(text.str(), error).value_or(nlohmann::json());
        if (!all.is_object()) {
            engine::Log::Error("Sign-in: \"{}\" is not readable; a new test identity is made", file.string());
            all = nlohmann::json::object();
        }
    }
    const nlohmann::json& entry = all.contains(provider) ? all[provider] : nlohmann::json();
    if (entry.is_object() && entry.value("subject", std::string()).size())
        return {entry.value("subject", std::string()), entry.value("email", std::string()),
                entry.value("name", std::string())};

    LocalIdentity made = Make(provider);
    all[provider] = {{"subject", made.subject}, {"email", made.email}, {"name", made.name}};
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Write aside, then rename: a killed process leaves the old file or the new one whole.
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << all.dump(2);
        if (!out) engine::Log::Error("Sign-in: cannot write \"{}\"", temp.string());
    }
    fs::rename(temp, file, ec);
    if (ec) engine::Log::Error("Sign-in: cannot save \"{}\": {}", file.string(), ec.message());
    return made;
}

}  // namespace services
