/*
 * Each setter stores its option and saves the record locally; for haptics, sounds and the survey
 * it then raises the matching event, so listeners read the new value.
 */
#include "game/records/SaveOptionData.h"

#include "engine/audio/AudioListener.h"
#include "game/foundation/GameObserver.h"
#include "game/save/SaveExtension.h"

using Option = GameObserverType::Option;

std::unique_ptr<ISaveDataClassController> SaveOptionData::GetController() { return std::make_unique<Controller>(this); }

using C = SaveOptionData::Controller;

void C::SetHaptics(bool value) {
    data->_haptics = value;
    SaveExtension::SaveOnlyLocal(*data);
    GameObserver::Instance()->Call(Option::ON_CHANGE_HAPTICS);
}

void C::SetSounds(bool value) {
    data->_sounds = value;
    // Comes before the event, so listeners find the volume already matching the option.
    engine::AudioListener::SetVolume(value ? 1.f : 0.f);
    SaveExtension::SaveOnlyLocal(*data);
    GameObserver::Instance()->Call(Option::ON_CHANGE_SOUNDS);
}

void C::SetReview(bool value) {
    data->_review = value;
    SaveExtension::SaveOnlyLocal(*data);
}

void C::SetSurvey(bool value) {
    data->_survey = value;
    SaveExtension::SaveOnlyLocal(*data);
    GameObserver::Instance()->Call(Option::ON_CHANGE_SURVEY);
}

// Loading only fills the field, so the volume has to be set from it here; nothing is saved or
// raised.
void C::InitSettingOnStartGame() { engine::AudioListener::SetVolume(data->_sounds ? 1.f : 0.f); }
