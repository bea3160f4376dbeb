/*
 * Passes each drag step on as previous minus current position: a move from x 100 to 130 gives -30.
 */
#include "game/ui/screens/PlayerDummyRotator.h"

#include "game/characters/PlayerManager.h"

void PlayerDummyRotator::OnBeginDrag(engine::PointerEventData& e) { mPrevPos = e.position; }

void PlayerDummyRotator::OnDrag(engine::PointerEventData& e) {
    if (PlayerManager::InstanceExist()) PlayerManager::Instance()->RotateDummy(mPrevPos - e.position);
    mPrevPos = e.position;
}
