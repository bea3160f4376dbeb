/*
 * Each setter changes one field of the account record and saves it at once, on the side where
 * SaveFields lists it: sign-in and last date locally; play time, device id and version in the
 * cloud.
 */
#include "game/records/SaveDatabase.h"

#include "engine/platform/Application.h"
#include "game/save/SaveExtension.h"

SaveDatabase::SaveDatabase() : _deviceID(engine::Application::GetDeviceUniqueIdentifier()) {}

// The controller keeps a bare pointer to this record, so the record must outlive it.
std::unique_ptr<ISaveDataClassController> SaveDatabase::GetController() { return std::make_unique<Controller>(this); }

using C = SaveDatabase::Controller;

void C::SetLoginType(LoginType type) {
    data->_loginType = type;
    SaveExtension::SaveOnlyLocal(*data);
}

void C::SetUserID(std::optional<std::string> id) {
    data->_userID = std::move(id);
    SaveExtension::SaveOnlyLocal(*data);
}

void C::UpdateDeviceID() {
    data->_deviceID.Value = engine::Application::GetDeviceUniqueIdentifier();
    SaveExtension::SaveOnlyDatabase(*data);
}

void C::AddPlayTime(int value) {
    data->_playTime.Value += value;
    SaveExtension::SaveOnlyDatabase(*data);
}

void C::SetPlayTime(int value) {
    data->_playTime.Value = value;
    SaveExtension::SaveOnlyDatabase(*data);
}

void C::SetVersion(const std::string& version) {
    data->_version.Value = version;
    SaveExtension::SaveOnlyDatabase(*data);
}

bool C::UpdateRetention(engine::DateTime date) {
    const engine::DateTime& last = data->_lastDate;
    // The day alone is not enough: from 31 January to 1 February 31 < 1 fails, but month 1 < 2
    // holds.
    if (last.Day() < date.Day() || last.Month() < date.Month() || last.Year() < date.Year()) {
        data->_lastDate = date;
        SaveExtension::SaveOnlyLocal(*data);
        return true;
    }
    return false;
}
