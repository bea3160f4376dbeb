/*
 * Arranges the logos once, on Awake, and loads the game scene when TransferToGameScene is called
 * from outside. Both steps take their settings from the component's own reference or, when that is
 * unset, from the shared instance. Either may be missing, so both steps check for null.
 */
#include "game/sdk/SplashScreen.h"

#include "engine/content/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/sdk/OstranaLogger.h"

using namespace engine;

namespace Lumbrook {

OstranaSettings* SplashScreen::Settings() {
    if (OstranaSettings* s = _settings.Get()) return s;
    return OstranaSettings::Instance();
}

void SplashScreen::Awake() {
    OstranaSettings* settings = Settings();
    if (settings && settings->companyLogo) {
        if (Image* logo = _companyLogoImage.Get()) {
            logo->SetSprite(settings->companyLogo);
        } else {
            OstranaLogger::Error("SplashScreen has no company logo image");
        }
        // With a company logo the cross and the makers' logo keep the places the scene gave them.
        return;
    }
    if (Image* logo = _companyLogoImage.Get()) logo->GetSceneObject()->SetActive(false);
    if (Image* cross = _crossImage.Get()) cross->GetSceneObject()->SetActive(false);
    Image* makers = _lumbrookLogoImage.Get();
    RectTransform* rect = makers ? makers->GetRectTransform() : nullptr;
    if (!rect) {
        OstranaLogger::Error("SplashScreen has no makers' logo image");
        return;
    }
    // Replaces the position instead of adding to it: a logo 200 high ends at (0, -100).
    rect->SetAnchoredPosition({0.f, -0.5f * rect->GetRect().height});
}

void SplashScreen::TransferToGameScene() {
    OstranaSettings* settings = Settings();
    if (!settings || settings->gameSceneName.empty()) {
        OstranaLogger::Error("SplashScreen has no game scene to load");
        return;
    }
    SceneManager::Get().LoadScene(settings->gameSceneName);
}

}  // namespace Lumbrook
