#include "engine/render/RenderTypes.h"

#include "engine/core/RegisterType.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outlinable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VideoPlayer.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterType<Texture>("Texture");
    RegisterType<RenderTexture, Texture>("RenderTexture");
    RegisterType<Sprite>("Sprite");
    RegisterType<Mesh>("Mesh");
    RegisterType<Material>("Material");
    RegisterType<Camera>("Camera");
    RegisterType<MeshFilter>("MeshFilter");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterType<TrailRenderer>("TrailRenderer");
    RegisterType<LineRenderer>("LineRenderer");
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<Outlinable>("Outlinable");
    RegisterType<VirtualCamera>("VirtualCamera");
    RegisterType<CameraBrain>("CameraBrain");
    RegisterType<VideoClip>("VideoClip");
    RegisterType<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
