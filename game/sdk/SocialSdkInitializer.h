#pragma once
// Starts the social SDK, or reports app activation when it already runs. A failing social
// SDK is only a warning: start-up goes on without it.
namespace Lumbrook {

class SocialSdkInitializer {
public:
    static void Initialize();

private:
    static void OnSocialSdkInitialization();
};

}  // namespace Lumbrook
