/*
 * Draws the saved level and experience and animates their changes. Awake paints the current state
 * at once and registers for the two player events, which then drive OnChangeExp and OnLevelChange.
 * Both read the record afresh and share expBarSeq: a level-up builds its chain there, and a gain
 * that arrives before the chain has advanced is queued behind it.
 */
#include "game/ui/screens/LevelUI.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UITweens.h"
#include "game/foundation/GameObserver.h"
#include "game/records/PlayerSaveData.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;
using namespace engine::text;

namespace {
int SavedExp() {
    PlayerSaveData::Controller* r = screens::PlayerRecord();
    return r ? r->GetPlayerExp() : 0;
}
// Without a record the bar reads as level 1 with 0 experience.
int SavedLevel() {
    PlayerSaveData::Controller* r = screens::PlayerRecord();
    return r ? r->GetPlayerLevel() : 1;
}
}  // namespace

std::optional<int> LevelUI::Required(int level) {
    if (level < 0 || level >= static_cast<int>(PlayerSaveData::requiredEXP.size())) return std::nullopt;
    return PlayerSaveData::requiredEXP[level];
}

// With 30 gained of 120 needed the result is 0.25. The requirement is tested before the division,
// so zero or no requirement gives a full bar. The ratio is not capped at 1 here.
float LevelUI::Ratio(int exp, int level) {
    std::optional<int> r = Required(level);
    if (!r || *r <= 0) return 1.f;
    return static_cast<float>(exp) / static_cast<float>(*r);
}

void LevelUI::ShowExpText(int exp, int level) {
    Text* t = expText.Get();
    if (!t) return;
    std::optional<int> r = Required(level);
    t->SetText(r ? IntText(exp) + " / " + IntText(*r) : std::string("MAX"));
}

void LevelUI::FadeGlow(float to) {
    if (CanvasGroup* g = levelupEffectCanvasGroup.Get()) uitween::Fade(g, to, kGlowTime);
}

void LevelUI::Awake() {
    expBarSeq = Tweens::NewSequence();
    GameObserverStatic::SetListener(this, GameObserverType::Player::ON_PLAYER_EXP_CHANGE, [this] { OnChangeExp(); });
    GameObserverStatic::SetListener(this, GameObserverType::Player::ON_PLAYER_LEVEL_CHANGE, [this] { OnLevelChange(); });
    const int exp = SavedExp(), level = SavedLevel();
    ShowExpText(exp, level);
    if (Image* f = expFill.Get()) f->SetFillAmount(Ratio(exp, level));
    if (Text* t = levelText.Get()) t->SetText(IntText(level));
}

void LevelUI::OnChangeExp() {
    Image* fill = expFill.Get();
    if (!fill) return;
    Ref<LevelUI> self(this);
    Tween t = uitween::FillAmount(fill, Ratio(SavedExp(), SavedLevel()), kFillTime).OnStart([self] {
        if (LevelUI* u = self.Get()) u->ShowExpText(SavedExp(), SavedLevel());
    });
    // Behind a level-up built this frame; on its own otherwise.
    if (expBarSeq.IsActive() && expBarSeq.Elapsed() == 0.f) expBarSeq.Append(t);
}

void LevelUI::OnLevelChange() {
    Image* fill = expFill.Get();
    if (!fill) return;
    // Ends an earlier chain, so that two level-ups in a row do not animate the same bar and
    // transform together.
    expBarSeq.Kill();
    Ref<LevelUI> self(this);
    const int level = SavedLevel();
    expBarSeq = Tweens::NewSequence();
    expBarSeq.Append(uitween::FillAmount(fill, 1.f, kLevelFillTime).OnStart([self, level] {
        LevelUI* u = self.Get();
        if (!u) return;
        // The saved level has already risen, so the bar completes against the previous one: on
        // reaching level 4, with 120 needed at level 3, the text reads 120 / 120.
        const int p = Required(level - 1).value_or(0);
        if (Text* t = u->expText.Get()) t->SetText(IntText(p) + " / " + IntText(p));
        u->FadeGlow(1.f);
    }));
    expBarSeq.Append(Tweens::Scale(GetTransform(), kPulseScale, kPulseUpTime).OnComplete([self, level] {
        if (LevelUI* u = self.Get())
            if (Text* t = u->levelText.Get()) t->SetText(IntText(level));
    }));
    expBarSeq.Append(Tweens::Scale(GetTransform(), 1.f, kPulseDownTime));
    // Zero-length steps: once the pulse is over the bar empties and takes the new level's ratio
    // without a visible slide.
    expBarSeq.Append(uitween::FillAmount(fill, 0.f, 0.f));
    expBarSeq.Append(uitween::FillAmount(fill, Ratio(SavedExp(), level), 0.f).OnComplete([self] {
        LevelUI* u = self.Get();
        if (!u) return;
        // Read again at the end, since the record may have changed while the chain ran.
        u->ShowExpText(SavedExp(), SavedLevel());
        if (!Required(SavedLevel()))
            if (Image* f = u->expFill.Get()) f->SetFillAmount(1.f);
        u->FadeGlow(0.f);
    }));
}
