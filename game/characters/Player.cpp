/*
 * Runs the hero's health, hunger, stamina, death, revive and first-run intro. Start sets defaults,
 * loads the saved status over them and starts regeneration. In play, TakeDamage and Heal change
 * health and meet in OnChangeHP, which refreshes the bar and saves; the hunger and stamina methods
 * clamp, update the HUD and save themselves. isDie is the shared gate: once Die sets it, damage,
 * healing, eating and stamina use return early. Revive does not reset this object: it marks the
 * record and loads a scene, where the hero's Start reads the mark.
 */
#include "game/characters/Player.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionDatas.h"
#include "game/foundation/Util.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerIntroHooks.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PlayerStatusBars.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundManager.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/Billboard.h"
#include "game/ui/FloatingIcon.h"
#include "game/ui/FloatingTextManager.h"
#include "game/ui/HealthBar.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIQuest.h"

using namespace engine;

namespace {
constexpr const char* kHpBarPath = "UI/Hp bar";
constexpr const char* kFloatingIconPath = "UI/Floating Icon";
const Color kDamageColour(1.f, 0.f, 0.f, 1.f);
const Color kHealColour(0.f, 1.f, 0.f, 1.f);

// nullptr when the scene runs without the save records (screen tools and their tests): the
// hero keeps its defaults and saves nothing.
PlayerSaveData::Controller* Record() {
    SaveManager* saves = SaveManager::Instance();
    return saves->GetSaveData<PlayerSaveData>() ? saves->PlayerController() : nullptr;
}
}  // namespace

// One snapshot of all six values, so saving after a change to one of them writes the others along
// with it.
PlayerStatus Player::Status() const {
    PlayerStatus s;
    s.maxHp = maxHP;
    s.currentHp = currentHP;
    s.maxHunger = maxHunger;
    s.currentHunger = currentHunger;
    s.maxStamina = maxStamina;
    s.currentStamina = currentStamina;
    return s;
}

void Player::SaveStatus() {
    if (auto* rec = Record()) rec->SavePlayerStatus(Status());
}

// ---- set-up ----

void Player::Awake() { PlayerManager::Instance()->InitPlayer(this); }

// The order of the steps matters. The bar reads maxHP and currentHP, so health is set first. The
// record is read before regeneration starts, because Heal saves the whole status and would
// otherwise write default hunger and stamina over the saved ones. The bar is hidden last, because
// healing on the way shows it.
void Player::Start() {
    // 1. Full health of the defaults, then the bar.
    SetCurrentHP(maxHP);
    InitHpBar();
    // 2. Equipment.
    playerattack = GetComponent<PlayerAttack>();
    if (PlayerAttack* attack = playerattack.Get()) attack->Init();
    else Log::Error("Player \"{}\": no PlayerAttack on the hero; nothing is equipped", GetSceneObject()->GetName());
    // 3. The saved status.
    auto* rec = Record();
    if (rec) {
        // These setters only assign, so the bar still holds the defaults here; the next OnChangeHP
        // gives it the loaded values.
        SetMaxHP(rec->GetPlayerMaxHp());
        SetCurrentHP(rec->GetPlayerCurrentHp());
        maxHunger = rec->GetPlayerMaxHunger();
        currentHunger = rec->GetPlayerCurrentHunger();
        maxStamina = rec->GetPlayerMaxStamina();
        currentStamina = rec->GetPlayerCurrentStamaina();
    }
    // 4. The HUD's bars, where they exist.
    PlayerStatusBars::MaxHunger(maxHunger);
    PlayerStatusBars::CurrentHunger(currentHunger);
    PlayerStatusBars::MaxStamina(maxStamina);
    PlayerStatusBars::Stamina(currentStamina);
    // 5. Regeneration; its first tick runs now, before the death test below.
    hpRegenTask = TaskUtil::TaskWhile(this, hpRegenRepeatTime, 0.f, [this] {
        if (hpRegen) Heal(1);
    });
    // 6. Back from a revive.
    if (rec && rec->GetRevive()) {
        // Heal stops at the maximum: with a maximum of 20, health 3 becomes 13 and health 15
        // becomes 20.
        Heal(10);
        Eat(maxHP);
    }
    // 7.
    if (currentHP <= 0) Die(nullptr);
    // 8.
    if (rec && !rec->GetIntro()) IntroSetUp();
    // 9.
    if (SceneObject* bar = hpBarRoot.Get()) bar->SetActive(false);
}

// Each failure leaves HpBar and hpBarRoot empty, and their users test for that, so the hero plays
// on without a bar.
void Player::InitHpBar() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        Log::Error("Player: no ObjectPool in the scene; the hero has no HP bar");
        return;
    }
    SceneObject* obj = pool->GetPool(kHpBarPath, GetTransform());
    if (!obj) return;  // the pool said why
    HealthBar* bar = obj->GetComponentInChildren<HealthBar>(true);
    if (!bar) {
        Log::Error("Player: the template \"{}\" holds no HealthBar", kHpBarPath);
        // The object already came out of the pool, so it goes back instead of staying attached to
        // the hero unused.
        pool->AddPool(obj);
        return;
    }
    HpBar = bar;
    hpBarRoot = obj;
    if (Billboard* board = bar->GetComponentInParent<Billboard>(true)) {
        // Only x and y of HpBarPosition are used, as the anchored position on the billboard: (0,
        // 2.1) by default.
        if (auto* rect = board->GetSceneObject()->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(Vector2(HpBarPosition.x, HpBarPosition.y));
    }
    bar->SetMaxHealth(maxHP, -1);
    bar->SetHealth(currentHP);
    pool->AddClearReserve(obj);
}

// ---- health ----

void Player::TakeDamage(int damage, NPCObject*, const std::string* cause) {
    // A dead hero takes no more hits, so Die and the death event are not repeated.
    if (isDie) return;
    int armor = 0;
    if (PlayerAttack* attack = playerattack.Get()) armor = attack->GetArmor();
    // Armour is subtracted but a hit costs at least 1: damage 10 against armour 4 costs 6, and
    // damage 3 against armour 5 also costs 1 instead of healing 2.
    const int effective = damage - armor > 1 ? damage - armor : 1;
    currentHP -= effective;

    // Each hit restarts the pause. Without the Kill, hits at 0 s and 3 s would let the first delay
    // turn regeneration back on at 5 s; with it, regeneration returns at 8 s.
    if (hpRegenCool) hpRegenCool->Kill();
    hpRegen = false;
    hpRegenCool = TaskUtil::TaskDelay(this, hpRegenCoolTime, [this] { hpRegen = true; });

    // Health can be below zero here, hence the <= test; the clamp further down brings it back to 0
    // before the bar and the record see it.
    if (currentHP <= 0) {
        Die(nullptr);
        // Only a death with a named cause is reported. ConsumeHunger passes "HUNGER"; the debug
        // key passes none.
        if (cause && !cause->empty())
            AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::DEATH, *cause, true);
    } else {
        // Ends the shake of the previous hit, so two sequences do not turn the same transform at
        // once.
        damageSeq.Kill();
        damageSeq = Tweens::NewSequence();
        Transform* tf = GetTransform();
        damageSeq.Join(Tweens::PunchRotation(tf, Vector3(5.f, tf->GetLocalRotation().y, 5.f), 0.3f, 10, 1.f));
    }
    currentHP = std::clamp(currentHP, 0, maxHP);
    OnChangeHP();
    // Shows the damage after armour, even when less health was left: a hit of 6 at health 2 shows
    // 6.
    FloatingTextManager::Instance()->GenearteFloatingText_Damage(effective, kDamageColour, GetTransform()->GetPosition(), false);
    HapticManager::Instance()->Haptic(services::HapticType::MEDIUM_IMPACT);
}

void Player::Heal(int heal) {
    // At full health the call ends before the text, the bar and the save, so the regeneration tick
    // passes unnoticed once the hero has recovered.
    if (isDie || currentHP == maxHP) return;
    currentHP = std::clamp(currentHP + heal, 0, maxHP);
    FloatingTextManager::Instance()->GenearteFloatingText_Damage(heal, kHealColour, GetTransform()->GetPosition(), true);
    OnChangeHP();
}

void Player::RegenHp(int) {
    if (hpRegen) Heal(1);
}

// Shows the bar and starts its hide timer afresh, so a run of changes keeps it visible until
// kHpBarShowTime after the last one.
void Player::OnChangeHP() {
    if (HealthBar* bar = HpBar.Get()) {
        // Maximum and health are both sent each time, since the setters that change them do not
        // touch the bar.
        bar->SetMaxHealth(maxHP, -1);
        bar->SetHealth(currentHP);
    }
    if (SceneObject* obj = hpBarRoot.Get()) obj->SetActive(true);
    // An older timer left running would hide the bar too early after this change.
    if (hpBarHideCoroutine) hpBarHideCoroutine->Kill();
    hpBarHideCoroutine = TaskUtil::TaskDelay(this, kHpBarShowTime, [this] {
        if (SceneObject* obj = hpBarRoot.Get()) obj->SetActive(false);
    });
    SaveStatus();
}

void Player::Die(Transform*) {
    // Set before anything else, so whatever the steps below call already sees a dead hero.
    isDie = true;
    for (const auto& r : ragdollColliders) {
        Collider* c = r.Get();
        if (!c) continue;
        c->SetEnabled(true);
        // Colliders without a Rigidbody on the same object are only enabled.
        if (auto* body = c->GetSceneObject()->GetComponent<Rigidbody>()) body->useGravity = true;
    }
    // A running animator would keep posing the body.
    if (Animator* a = animator.Get()) a->SetEnabled(false);
    PlayerManager::Instance()->OnPlayerDie();
}

void Player::Revive() {
    auto* rec = Record();
    if (!rec) {
        Log::Error("Player: no player record; the hero cannot be revived");
        return;
    }
    rec->SetRevive(true);
    // Copied out of the record and captured by value, because the load may run only after the
    // fade, when this call has returned.
    const std::string scene = rec->GetRespawnData().second;
    // One load step for both branches: the pool's temporary objects are cleaned up before the
    // scene is requested.
    auto load = [scene] {
        if (ObjectPool* pool = ObjectPool::Instance()) pool->CleanTempRoot();
        SceneManager::Get().LoadSceneAsync(scene);
    };
    if (UIManager* ui = UIManager::Instance()) {
        ui->ScreenFadeIn(load, false);
    } else {
        Log::Error("Player: no UIManager in the scene; \"{}\" loads without the fade", scene);
        load();
    }
}

// ---- hunger and stamina ----

void Player::Eat(int value) {
    auto* rec = Record();
    // Nothing happens without a record, before the hunger system has been switched on, or after
    // death.
    if (!rec || !rec->GetHungerSystemApply() || isDie) return;
    currentHunger = std::clamp(currentHunger + value, 0, maxHunger);
    HungerFloating();
    PlayerStatusBars::CurrentHunger(currentHunger);
    SaveStatus();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("Eat2", 0.5f, Random::Range(0.8f, 1.2f));
}

void Player::ConsumeHunger(int value) {
    auto* rec = Record();
    if (!rec || !rec->GetHungerSystemApply() || isDie) return;
    // Tested before the subtraction: going from 1 to 0 costs no health, and the next call at 0
    // costs 1.
    if (currentHunger <= 0) {
        // Static because TakeDamage takes the cause by pointer; the string is built once and stays
        // valid.
        static const std::string kHunger = "HUNGER";
        TakeDamage(1, nullptr, &kHunger);
    }
    currentHunger = std::clamp(currentHunger - value, 0, maxHunger);
    HungerFloating();
    PlayerStatusBars::CurrentHunger(currentHunger);
    SaveStatus();
    // A well-fed hero heals 2 on each call. The test is strict and uses the reduced value: 71 of
    // 100 heals, 70 does not. The check on maxHunger avoids a division by zero.
    if (maxHunger > 0 && static_cast<float>(currentHunger) / maxHunger > 0.7f) {
        Log::Info("배부픔 효과 : 체력회복");
        Heal(2);
    }
}

// Unlike Eat, this does not ask whether the hunger system is switched on, and it plays no sound.
void Player::FullHunger() {
    currentHunger = maxHunger;
    PlayerStatusBars::CurrentHunger(currentHunger);
    HungerFloating();
    SaveStatus();
}

void Player::HungerFloating() {
    // The icon is taken from the pool at first need and then kept. After a failure the reference
    // stays empty, so the next hunger change tries again.
    if (!floatingIcon) {
        ObjectPool* pool = ObjectPool::Instance();
        SceneObject* obj = pool ? pool->GetPool(kFloatingIconPath, GetTransform()) : nullptr;
        FloatingIcon* icon = obj ? obj->GetComponentInChildren<FloatingIcon>(true) : nullptr;
        if (!icon) {
            Log::Error("Player: no \"{}\" from the pool; the hunger warning is not shown", kFloatingIconPath);
            return;
        }
        icon->Init(FloatingIcon::IconType::HUNGER);
        obj->GetTransform()->SetLocalPosition(Vector3(0.f, 4.f, 0.f));
        floatingIcon = icon;
    }
    FloatingIcon* icon = floatingIcon.Get();
    // The warning shows below a quarter: 24 of 100 shows it, 25 hides it. A maximum of 0 counts as
    // not low.
    const bool low = maxHunger > 0 && static_cast<float>(currentHunger) / maxHunger < 0.25f;
    if (low) icon->Show();
    else icon->Hide();
}

void Player::ChargeStamina(int value) {
    auto* rec = Record();
    if (!rec || !rec->GetStaminaSystemApply() || isDie) return;
    currentStamina = std::clamp(currentStamina + value, 0, maxStamina);
    PlayerStatusBars::Stamina(currentStamina);
    SaveStatus();
}

void Player::UseStamina(int value) {
    auto* rec = Record();
    if (!rec || !rec->GetStaminaSystemApply() || isDie) return;
    currentStamina = std::clamp(currentStamina - value, 0, maxStamina);
    PlayerStatusBars::Stamina(currentStamina);
    SaveStatus();
}

void Player::GetRagdollCollider() {
    // Cleared first, so a second call does not list the same colliders twice.
    ragdollColliders.clear();
    for (Collider* c : GetComponentsInChildren<Collider>(true)) ragdollColliders.emplace_back(c);
}

// ---- companion and intro ----

void Player::SpawnPermanentCompanion() {
    if (spawnPermanentCompanion || !permanentCompanionEnabled) return;
    // Set before loading, so a missing template is not tried again until SetSPC(false) resets the
    // flag.
    spawnPermanentCompanion = true;
    auto* data = engine::Resources::Load<CompanionDatas>(CompanionDatas::kPath);
    const engine::Template* prefab = engine::Resources::Load<engine::Template>(kPermanentCompanionPath);
    if (!prefab) {
        engine::Log::Error("Player: no \"{}\"; no permanent companion", kPermanentCompanionPath);
        return;
    }
    const engine::Vector3 at = Util::GetRandomPositionAroundTarget(GetTransform()->GetPosition(), 2.f, 3.f);
    engine::SceneObject* obj = engine::Instantiate(prefab, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    Companion* companion = obj ? obj->GetComponentInChildren<Companion>(true) : nullptr;
    if (!companion) {
        engine::Log::Error("Player: \"{}\" holds no Companion", kPermanentCompanionPath);
        return;
    }
    // Without the companion data the companion still joins, with nullptr for its skins.
    companion->InitPermanentCompanion(data ? data->GetRandomCompanionSkins() : nullptr);
}

void Player::IntroSetUp() {
    if (Animator* a = animator.Get()) a->SetTrigger("Intro");
    if (PlayerMovement* move = GetComponent<PlayerMovement>()) move->canMove = false;
    // Recorded as the intro begins, not when it ends, so Start does not set it up again in a later
    // scene.
    if (auto* rec = Record()) rec->SetIntro(true);
    CameraManager* cameras = CameraManager::Instance();
    if (cameras) cameras->SetCustomCamera("IntroVirtualCamera", -1.f, 2.f, 5, nullptr);
    introOffUI.clear();
    if (UIManager* ui = UIManager::Instance()) {
        // The list is filled before the touch-to-start screen is shown, so that screen is not
        // hidden here. It is kept as a member because IntroEnd switches the same screens back on.
        for (UIBase* screen : ui->GetComponentsInChildren<UIBase>()) introOffUI.emplace_back(screen);
        for (const auto& r : introOffUI)
            if (UIBase* screen = r.Get()) screen->GetSceneObject()->SetActive(false);
    }
    if (cameras) cameras->DisableCullingMask("UI");
    if (UIManager* ui = UIManager::Instance()) ui->ShowScreen("UI/Intro_TouchToStart");
}

void Player::IntroStart() {
    if (CameraManager* cameras = CameraManager::Instance()) {
        // Drops the camera request made by IntroSetUp before the same camera is set again with 5
        // in place of -1.
        cameras->OffAllCustomCamera();
        cameras->SetCustomCamera("IntroVirtualCamera", 5.f, 2.f, 5, nullptr);
    }
    if (Animator* a = animator.Get()) a->SetTrigger("IntroNext");
}

// Undoes IntroSetUp: movement, the hidden screens and the UI layer come back. A screen destroyed
// meanwhile is skipped.
void Player::IntroEnd() {
    if (PlayerIntroHooks::hideTouchPrevention) PlayerIntroHooks::hideTouchPrevention();
    if (PlayerMovement* move = GetComponent<PlayerMovement>()) move->canMove = true;
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::UI, "Intro_End", true);
    for (const auto& r : introOffUI)
        if (UIBase* screen = r.Get()) screen->GetSceneObject()->SetActive(true);
    // Emptied so that a second call does not reopen screens closed since.
    introOffUI.clear();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->EnableCullingMask("UI");
    // Reads the head toggle itself and does nothing in a scene without the quest panel.
    TaskUtil::TaskDelay(this, kIntroQuestToggleDelay, [] { UIQuest::OpenHeadQuestToggle(); });
}

// ---- debug keys ----

void Player::Update() {
    // The keys call the same public methods as play does, so death, clamping and the system
    // switches apply to them too.
    const Input& in = Input::Get();
    if (in.GetKeyDown(KeyCode::Alpha1)) ConsumeHunger(1);
    if (in.GetKeyDown(KeyCode::Alpha2)) Eat(5);
    if (in.GetKeyDown(KeyCode::Alpha3)) TakeDamage(1, nullptr, nullptr);
    if (in.GetKeyDown(KeyCode::Alpha4)) Heal(5);
    auto* rec = Record();
    // The key can only switch the system on; Eat and ConsumeHunger do nothing before that.
    if (in.GetKeyDown(KeyCode::Alpha5) && rec && !rec->GetHungerSystemApply()) rec->HungerSystemApply();
    if (in.GetKeyDown(KeyCode::Alpha6) && rec && !rec->GetStaminaSystemApply()) rec->StaminaSystemApply();
    if (in.GetKeyDown(KeyCode::X)) {
        PlayerAttack* attack = playerattack.Get();
        Log::Info("Armor : {}", attack ? attack->GetArmor() : 0);
    }
    if (in.GetKeyDown(KeyCode::V) && rec) rec->GetExp(30);
    if (in.GetKeyDown(KeyCode::M)) SpawnPermanentCompanion();
}
