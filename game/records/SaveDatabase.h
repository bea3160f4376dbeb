#pragma once
// The account's record: the sign-in (local, so the next start signs in again by itself) and
// the play time, device id and data version (cloud).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/DateTime.h"
#include "game/records/RecordBase.h"

class SaveDatabase : public RecordBase<SaveDatabase> {
public:
    static constexpr const char* USER_KEY = "User";
    static constexpr const char* kVersion = "1.3.0";

    enum class LoginType { NONE = 0, GUEST = 1, GOOGLE = 2, APPLE = 3 };

    SaveDatabase();

    LoginType _loginType = LoginType::NONE;
    std::optional<std::string> _userID;
    engine::DateTime _lastDate;  // the minimum date until the first retention day
    DInt _playTime{0};
    DString _deviceID;
    DString _version{kVersion};

    std::string GetKey() const override { return "DATABASE"; }
    std::unique_ptr<ISaveDataClassController> GetController() override;

    template <class V>
    void SaveFields(V& v) {
        using T = FBDatabase::FBType;
        v.Local("_loginType", _loginType);
        v.Local("_userID", _userID);
        v.Local("_lastDate", _lastDate);
        v.Cloud("Playtime", T::SINGLE, _playTime);
        v.Cloud("DeviceID", T::SINGLE, _deviceID);
        v.Cloud("Version", T::SINGLE, _version);
    }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(SaveDatabase* d) : data(d) {}

        LoginType GetLoginType() const { return data->_loginType; }
        void SetLoginType(LoginType type);
        const std::optional<std::string>& GetUserID() const { return data->_userID; }
        void SetUserID(std::optional<std::string> id);
        void UpdateDeviceID();
        int GetPlayTime() const { return data->_playTime.Value; }
        void AddPlayTime(int value);
        void SetPlayTime(int value);
        std::string GetVersion() const { return data->_version.Value.value_or(""); }
        void SetVersion(const std::string& version);
        // True (and saved) when date is on a later day, month or year than the last one,
        // each compared on its own.
        bool UpdateRetention(engine::DateTime date);

    private:
        SaveDatabase* data;
    };
};

template <>
struct engine::EnumNames<SaveDatabase::LoginType> {
    using T = SaveDatabase::LoginType;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::NONE, "NONE"}, {T::GUEST, "GUEST"}, {T::GOOGLE, "GOOGLE"}, {T::APPLE, "APPLE"}};
};
