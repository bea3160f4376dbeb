#pragma once
// The registry through which the game reaches the hero (player, Movement). Lives for the
// whole run: it keeps the preview dummy, opens the death pop-up and revives the hero after
// reviveTime, and releases the joystick whenever a full-screen ad is shown or closed.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/characters/Equipment.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/PlayerDummy.h"

class Player;

class PlayerMovement;

class PlayerManager : public SingletonStatic<PlayerManager> {
public:
    static constexpr const char* kDummyPath = "Animation/Models/Player Dummy";

    float reviveTime = 5.f;

    // The current hero and its movement; nullptr while there is none or it is gone.
    ::Player* player() const;
    PlayerMovement* Movement() const;
    PlayerDummy* currentDummy() const { return dummyRef.Get(); }

    void Awake() override;
    void OnDestroy() override;

    void InitPlayer(::Player* playerObject);
    void OnPlayerDie();
    void TouchInit();
    void StopSavePlayerPosition();

    void DummyInit();
    void ChangeDummyPlayerEquipment(EquipmentType type, engine::Mesh* mesh);
    void ChangeDummySkin(const std::string& guid);
    void RotateDummy(const engine::Vector2& delta);

private:
    engine::Ref<::Player> playerRef;
    engine::Ref<PlayerMovement> movementRef;
    engine::Ref<PlayerDummy> dummyRef;
    std::shared_ptr<TaskUtil::DelayTaskMethod> reviveTask;
};
