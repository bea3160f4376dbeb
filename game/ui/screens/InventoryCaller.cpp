/*
 * Listens for the inventory-full event once shown and answers it with a punch and a temporary
 * sprite; a tap opens the screen at kScreenPath.
 */
#include "game/ui/screens/InventoryCaller.h"

#include "engine/core/Transform.h"
#include "game/foundation/GameObserver.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;

void InventoryCaller::Show() {
    GameObserverStatic::SetListener(this, GameObserverType::Inventory::ON_INVENTORY_FULL, [this] { InventoryFull(); });
    if (Image* img = invImage.Get()) img->SetSprite(defaultSprite);
}

void InventoryCaller::InvnetoryActive() {
    if (UIManager* m = UIManager::Require("InventoryCaller.InvnetoryActive")) m->ShowScreen(kScreenPath);
    screens::PlayInventoryOpen();
    screens::GameEvent(AnalyticsGameEventType::UI, "Inventory");
}

void InventoryCaller::InventoryFull() {
    // The event can come again during a flash: killing the old sequence keeps its callback from
    // restoring the default sprite too early.
    fullSeq.Kill();
    Image* img = invImage.Get();
    if (!img) return;
    img->SetSprite(fullSprite);
    Transform* tf = img->GetTransform();
    // A punch killed midway can leave the scale off 1, and the next one would start from there.
    tf->SetLocalScale(Vector3(1.f));
    Ref<InventoryCaller> self(this);
    fullSeq = Tweens::NewSequence();
    // The full sprite stays for 2.5 s: 0.5 s of punch, then the 2 s interval.
    fullSeq.Append(Tweens::PunchScale(tf, Vector3(0.2f), 0.5f, 6, 1.f))
        .AppendInterval(2.f)
        .AppendCallback([self] {
            if (InventoryCaller* c = self.Get())
                if (Image* i = c->invImage.Get()) i->SetSprite(c->defaultSprite);
        });
}
