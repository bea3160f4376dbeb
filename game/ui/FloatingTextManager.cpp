/*
 * Shows floating texts and pop-up alerts over the world, using pooled objects parented to the UI
 * manager. Text calls go through Generate, which takes, places and wakes an object and books its
 * return to the pool; the caller then fills in the content. Alerts go through Alert, which
 * animates the object with a tween sequence. Both helpers give nullptr when the manager, pool or
 * template is missing, so callers test the result before filling anything.
 */
#include "game/ui/FloatingTextManager.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/FloatingText.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Pooled pieces are parented to the manager's canvas root.
Transform* CanvasRoot(const char* who) {
    UIManager* m = UIManager::Require(who);
    return m ? m->GetTransform() : nullptr;
}

// Asked for only once a parent was found, so a missing UIManager does not bring a second error
// from here.
ObjectPool* Pool(const char* who) {
    ObjectPool* p = ObjectPool::Instance();
    if (!p) Log::Error("{}: no ObjectPool in the scene", who);
    return p;
}

}  // namespace

FloatingText* FloatingTextManager::Generate(const Vector3& point, bool withIcon) {
    const char* who = "FloatingTextManager";
    Transform* parent = CanvasRoot(who);
    ObjectPool* pool = parent ? Pool(who) : nullptr;
    // Taken switched off: set up, then shown once (its animation starts from the top).
    SceneObject* obj = pool ? pool->GetPool(TEXT_PATH, parent, false) : nullptr;
    if (!obj) return nullptr;
    FloatingText* text = obj->GetComponent<FloatingText>();
    if (!text) {
        Log::Error("{}: '{}' has no FloatingText", who, TEXT_PATH);
        // This path ends before the timed return is booked, so the object has to go back here.
        pool->AddPool(obj);
        return nullptr;
    }
    obj->SetActive(false);
    // The text is placed one unit above the point: (2, 0, 3) becomes (2, 1, 3).
    text->InitText(point + Vector3(0.f, 1.f, 0.f));
    // A text that shows its icon has it on before the object wakes: one activation of the
    // whole text, not a second one of the icon when it is filled.
    if (withIcon) text->SetIconShown(true);
    obj->SetActive(true);
    // Set after waking the object, and only on an animator that has the parameter.
    if (Animator* anim = obj->GetComponent<Animator>(); anim && anim->HasParameter("trigger")) anim->SetTrigger("trigger");

    // The object may be destroyed during the 1.5 s wait, so the task holds a Ref and looks the
    // pool up again when it runs.
    Ref<SceneObject> ref(obj);
    TaskUtil::TaskDelay(this, TEXT_LIFETIME, [ref] {
        SceneObject* o = ref.Get();
        if (!o) return;
        if (ObjectPool* p = ObjectPool::Instance())
            p->AddPool(o);
    });
    // Each new text becomes the first sibling, so it also lies behind the texts already floating.
    obj->GetTransform()->SetAsFirstSibling();
    return text;
}

void FloatingTextManager::GenearteFloatingText_Damage(int value, const Color& color, const Vector3& point, bool postive) {
    if (FloatingText* t = Generate(point, true)) t->SetDamageText(color, value, postive);
}

void FloatingTextManager::GenerateFloatingText_ItemPickUp(const Sprite* itemIcon, int count, const Vector3& point) {
    if (FloatingText* t = Generate(point, true)) t->SetPickupText(Color::White(), itemIcon, count);
}

void FloatingTextManager::GenerateFloatingText_Equipment(const Sprite* equipmentIcon, const std::string& localName,
                                                         const Vector3& point) {
    if (FloatingText* t = Generate(point, true)) t->SetEquipmentText(Color::White(), equipmentIcon, localName);
}

void FloatingTextManager::GenerateCustomText(const std::string& value, const Color& color, const Vector3& point, int size) {
    if (FloatingText* t = Generate(point, false)) t->SetPlainText(color, size, value);
}

SceneObject* FloatingTextManager::Alert(const Vector3& pos, const std::string& path) {
    const char* who = "FloatingTextManager alert";
    Transform* parent = CanvasRoot(who);
    ObjectPool* pool = parent ? Pool(who) : nullptr;
    SceneObject* obj = pool ? pool->GetPool(path, parent) : nullptr;
    if (!obj) return nullptr;
    Transform* tf = obj->GetTransform();
    tf->SetPosition(pos);
    tf->SetLocalScale(Vector3(0.f));
    // Growth takes 0 to 0.2 s, the 50 unit rise 0 to 0.5 s and the shrink 0.5 to 1.0 s. The end
    // matches ALERT_LIFETIME, so change the two together or the object is returned mid-animation
    // or lingers at zero scale.
    Tween seq = Tweens::NewSequence();
    seq.Insert(0.f, Tweens::Scale(tf, 1.f, 0.2f).SetEase(Ease::InOutBack))
        .Insert(0.f, Tweens::Move(tf, pos + Vector3(0.f, 50.f, 0.f), 0.5f))
        .Insert(0.5f, Tweens::Scale(tf, 0.f, 0.5f).SetEase(Ease::InOutBack))
        .SetTarget(Ref<Object>(obj));
    pool->AddPool(obj, ALERT_LIFETIME);
    return obj;
}

void FloatingTextManager::GenerateMaterialAlert(const Vector3& pos) { Alert(pos, "UI/Material Alert"); }
void FloatingTextManager::GenerateBuildingExist(const Vector3& pos) { Alert(pos, "UI/Building Exist"); }

void FloatingTextManager::GenerateCraftItem(const Vector3& pos, const Sprite* icon) {
    SceneObject* obj = Alert(pos, "UI/Craft Alert");
    // The alert is already playing by now; if the icon image is missing, it still runs its course
    // and only the sprite is left unset.
    if (!obj) return;
    Transform* child = obj->GetTransform()->Find("Icon");
    Image* image = child ? child->GetSceneObject()->GetComponent<Image>() : nullptr;
    if (!image) {
        Log::Error("FloatingTextManager: 'UI/Craft Alert' has no child image 'Icon'");
        return;
    }
    image->SetSprite(icon);
}

void FloatingTextManager::GenerateCustomAlert(const Vector3& pos, const std::string& path) { Alert(pos, path); }
