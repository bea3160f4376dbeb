/*
 * Shows an expression by shifting the texture offsets of the mouth and eye materials. Init() must
 * supply the renderer and stat first; both the named and the state-driven changes look up a face
 * in the stat and pass it to Apply().
 */
#include "game/characters/FaceAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/characters/NPC.h"

using namespace engine;

void FaceAnimation::Init(SkinnedMeshRenderer* skinned, NPCScriptableObject* s) {
    skinnedMeshRenderer = skinned;
    stat = s;
    // Without a "Die" face no listener is added, so death keeps the last expression and logs no
    // missing key.
    if (!s || !s->faceDicCustom.count("Die")) return;
    if (NPC* npc = GetSceneObject()->GetComponent<NPC>()) {
        // The listener is held by the NPC, so it keeps a Ref and checks it in case this component
        // is gone by the time of death.
        Ref<FaceAnimation> self(this);
        npc->onDeath.AddListener([self] {
            if (FaceAnimation* f = self.Get()) f->ChangeFaceCustom("Die");
        });
    }
}

void FaceAnimation::Apply(const NPCScriptableObject::faceOffset& face) {
    SkinnedMeshRenderer* r = skinnedMeshRenderer.Get();
    // The mouth and the eyes are materials 1 and 2: a model with fewer has no face to change.
    if (!r || r->MaterialCount() < 3) {
        if (!reportedRenderer)
            Log::Error("FaceAnimation on \"{}\": {}; faces are not changed", GetSceneObject()->GetName(),
                       r ? "the renderer has fewer than 3 materials" : "no skinned mesh renderer");
        reportedRenderer = true;
        return;
    }
    r->GetMaterial(1)->SetTextureOffset("_BaseMap", face.mouthOffset);
    r->GetMaterial(2)->SetTextureOffset("_BaseMap", face.eyeOffset);
}

void FaceAnimation::ChangeFaceCustom(const std::string& faceKey) {
    NPCScriptableObject* s = stat.Get();
    // The default-made iterator only fills the null-stat case; !s is tested first, so it is never
    // compared.
    auto it = s ? s->faceDicCustom.find(faceKey) : decltype(s->faceDicCustom.end()){};
    if (!s || it == s->faceDicCustom.end()) {
        Log::Error("{} 키에 해당하는 표정 정보 Dic이 없습니다", faceKey);
        return;
    }
    Apply(it->second);
}

void FaceAnimation::ChangeFaceForAI_State(AI_STATE currentState) {
    NPCScriptableObject* s = stat.Get();
    if (!s) return;
    // A state without a face of its own leaves the current expression in place.
    if (const auto* face = s->FaceForState(currentState)) Apply(*face);
}
