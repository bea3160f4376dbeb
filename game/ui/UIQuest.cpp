/*
 * Drives the quest panel's two looks, its effects and its taps. SetText brings back the active
 * look and SetCheck(true) puts on the cleared one, while SetCheck(false) only stops the pulse,
 * resets the transform and shows the camera icon, leaving sprite, outline and progress to the next
 * SetText. The text, wiggle and cleared effects each keep their tween in a field and kill the old
 * one before starting again, so two runs never fight over one transform. Taps go out through the
 * static hooks, any of which may be unset.
 */
#include "game/ui/UIQuest.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/world/QuestScriptable.h"

using namespace engine;

UIQuest* UIQuest::Current() {
    UIQuest* q = current.Get();
    // The Ref can still reach a panel that is being destroyed, so that case is filtered out too.
    return q && !q->IsDestroying() ? q : nullptr;
}

void UIQuest::OpenHeadQuestToggle() {
    UIQuest* panel = Current();
    if (!panel) return;
    // An unset getter counts as on, so nothing is pressed then.
    const bool on = getHeadQuestToggle ? getHeadQuestToggle() : true;
    if (!on) panel->ButtonHeadQuestToggle();
}

void UIQuest::Awake() {
    // Taken before any pulse can change the scale; SetCheck returns to this value and scales from
    // it. The panel that woke last is the one Current() answers with.
    originHeadScale = GetTransform()->GetLocalScale();
    current = Ref<UIQuest>(this);
}

void UIQuest::Show() {
    if (SceneObject* cam = cameraImage.Get())
        Tweens::Scale(cam->GetTransform(), CAMERA_PULSE_SCALE, CAMERA_PULSE_TIME)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    Ref<UIQuest> self(this);
    GameObserverStatic::SetListener(this, GameObserverType::Quest::ON_CHANGE_HEAD_QUEST_TOGGLE, [self] {
        if (UIQuest* q = self.Get()) q->ShowHeadQuest();
    });
}

void UIQuest::ActiveLook() {
    if (Image* panel = questPanel.Get(); panel && !questPanelSpr.empty()) panel->SetSprite(questPanelSpr[0]);
    if (Outline* o = questTitleOutline.Get()) o->SetEnabled(false);
    if (Text* p = progressText.Get()) p->GetSceneObject()->SetActive(true);
}

void UIQuest::SetText(const LocalizedString& local, bool /*finger*/) {
    questTextTween.Kill();
    if (Text* t = questText.Get()) {
        // A punch killed midway leaves the text at an odd scale, so it goes back to 1 before the
        // next punch starts from it.
        t->GetTransform()->SetLocalScale(Vector3(1.f));
        t->SetText(LocalizationManager::Instance()->GetLocalizedString(local));
        questTextTween = Tweens::PunchScale(t->GetTransform(), Vector3(0.2f), 0.5f, 10, 1.f);
    }
    ActiveLook();
}

void UIQuest::SetCheck(bool value) {
    // Killing the loop can stop it at any size, so scale and rotation are reset for both values of
    // `value`, before the early return.
    clearSeq.Kill();
    Transform* tf = GetTransform();
    tf->SetLocalScale(originHeadScale);
    tf->SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
    if (SceneObject* cam = cameraImage.Get()) cam->SetActive(!value);
    if (!value) return;
    if (Image* panel = questPanel.Get(); panel && questPanelSpr.size() > 1) panel->SetSprite(questPanelSpr[1]);
    if (Outline* o = questTitleOutline.Get()) o->SetEnabled(true);
    if (Text* p = progressText.Get()) p->GetSceneObject()->SetActive(false);
    clearSeq = Tweens::NewSequence();
    // One cycle is 0.3 s up to 1.15 times the original scale, 0.3 s back and 1.4 s of rest: 2 s in
    // all, repeated until the next SetCheck.
    clearSeq.Append(Tweens::Scale(tf, originHeadScale * CLEAR_PULSE_SCALE, CLEAR_PULSE_TIME));
    clearSeq.Append(Tweens::Scale(tf, originHeadScale, CLEAR_PULSE_TIME));
    clearSeq.AppendInterval(CLEAR_PULSE_REST);
    clearSeq.SetLoops(-1);
}

// The needed count comes first in the arguments but last in the text: (5, 3) shows "3/5".
void UIQuest::SetProgressText(int needyCount, int haveCount) {
    if (Text* t = progressText.Get()) t->SetText(std::to_string(haveCount) + "/" + std::to_string(needyCount));
}

void UIQuest::SetIcon(const QuestScriptable* quest) {
    Image* icon = questIcon.Get();
    if (!icon) return;
    Sprite* sprite = quest ? quest->QuestIcon() : nullptr;
    // No quest, or a quest without an icon, gets the transparent sprite, so the previous quest's
    // icon does not stay on show.
    icon->SetSprite(sprite ? sprite : ResourceManager::Instance()->GetTrnasparentSprite());
}

void UIQuest::QuestClick() {
    // With the hook unset the quest counts as not cleared, and the tap goes on to the navigation.
    if (isQuestCleared && isQuestCleared()) return;
    if (questNavigation) questNavigation();
}

void UIQuest::ButtonHeadQuestToggle() {
    const bool on = getHeadQuestToggle ? getHeadQuestToggle() : true;
    if (setHeadQuestToggle) setHeadQuestToggle(!on);
}

void UIQuest::WiggleQuestIcon() {
    wiggle.Kill();
    Image* icon = questIcon.Get();
    if (!icon) return;
    Transform* tf = icon->GetTransform();
    wiggle = Tweens::NewSequence();
    // Four swings of 0.15 s and a return of 0.2 s take 0.8 s. The last step goes to angle zero, so
    // a wiggle that began on an icon left tilted by a killed one still ends upright.
    for (float angle : {WIGGLE_ANGLE, -WIGGLE_ANGLE, WIGGLE_ANGLE, -WIGGLE_ANGLE})
        wiggle.Append(Tweens::LocalRotate(tf, Vector3(0.f, 0.f, angle), WIGGLE_STEP));
    wiggle.Append(Tweens::LocalRotate(tf, Vector3(0.f), WIGGLE_BACK));
}
