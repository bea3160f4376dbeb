#pragma once
// The SDK's splash: the makers' logo, and beside it a cross and the company's logo when the
// settings carry one; alone, the makers' logo moves down by half its height to sit centred.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/sdk/OstranaSettings.h"

namespace Lumbrook {

class SplashScreen : public engine::Behaviour {
public:
    engine::Ref<OstranaSettings> _settings;  // the build's settings when unset
    engine::Ref<engine::Image> _lumbrookLogoImage;
    engine::Ref<engine::Image> _crossImage;
    engine::Ref<engine::Image> _companyLogoImage;

    void Awake() override;
    // Loads the settings' game scene.
    void TransferToGameScene();

    template <class Archive> void Fields(Archive& a) {
        a("_settings", _settings)("_lumbrookLogoImage", _lumbrookLogoImage)("_crossImage", _crossImage)(
            "_companyLogoImage", _companyLogoImage);
    }

private:
    OstranaSettings* Settings();
};

}  // namespace Lumbrook
