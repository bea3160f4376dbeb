#pragma once
// The options: haptics, sounds, and whether the review prompt and the survey invitation have
// been handled. Local only, never sent to the cloud.
#include <memory>
#include <string>

#include "game/records/RecordBase.h"

class SaveOptionData : public RecordBase<SaveOptionData> {
public:
    bool _haptics = true;
    bool _sounds = true;
    bool _review = false;
    bool _first = false;  // kept for old entries; nothing reads it
    bool _survey = false;

    // Read and write the fields without saving.
    bool Haptics() const { return _haptics; }
    void Haptics(bool v) { _haptics = v; }
    bool Sounds() const { return _sounds; }
    void Sounds(bool v) { _sounds = v; }
    bool Review() const { return _review; }
    void Review(bool v) { _review = v; }
    bool First() const { return _first; }
    void First(bool v) { _first = v; }
    bool Survey() const { return _survey; }
    void Survey(bool v) { _survey = v; }

    std::string GetKey() const override { return "OPTION"; }
    std::unique_ptr<ISaveDataClassController> GetController() override;

    template <class V>
    void SaveFields(V& v) {
        v.Local("_haptics", _haptics);
        v.Local("_sounds", _sounds);
        v.Local("_review", _review);
        v.Local("_first", _first);
        v.Local("_survey", _survey);
    }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(SaveOptionData* d) : data(d) {}
        bool GetHaptics() const { return data->_haptics; }
        void SetHaptics(bool value);
        bool GetSounds() const { return data->_sounds; }
        // Also turns the listener's volume to 1 or 0.
        void SetSounds(bool value);
        bool GetReview() const { return data->_review; }
        void SetReview(bool value);
        bool GetSurvey() const { return data->_survey; }
        void SetSurvey(bool value);
        // The listener's volume from the sounds option; when the game scene's screens are built.
        void InitSettingOnStartGame();

    private:
        SaveOptionData* data;
    };
};
