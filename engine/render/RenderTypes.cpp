/*
 * Enters the rendering assets and components in the type registry, each under a name that matches
 * its C++ type. It is one straight run of calls, assets first and then components, with no state
 * kept here. Where a type builds on another, the parent is passed as the second template argument.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/Registration.h"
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
    RegisterAsset<Texture>("Texture");
    // Texture, the parent named here, is already registered by the line above.
    RegisterAsset<RenderTexture, Texture>("RenderTexture");
    RegisterAsset<Sprite>("Sprite");
    RegisterAsset<Mesh>("Mesh");
    RegisterAsset<Material>("Material");
    RegisterAsset<VideoClip>("VideoClip");
    RegisterComponent<Camera, Behaviour>("Camera");
    RegisterComponent<MeshFilter, Component>("MeshFilter");
    // Comes ahead of the four renderers that name it as their parent, so a new renderer kind
    // belongs below this line.
    RegisterComponent<Renderer, Behaviour>("Renderer");
    RegisterComponent<MeshRenderer, Renderer>("MeshRenderer");
    RegisterComponent<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    RegisterComponent<TrailRenderer, Renderer>("TrailRenderer");
    RegisterComponent<LineRenderer, Renderer>("LineRenderer");
    RegisterComponent<ParticleSystem, Behaviour>("ParticleSystem");
    RegisterComponent<Outlinable, Behaviour>("Outlinable");
    RegisterComponent<VirtualCamera, Behaviour>("VirtualCamera");
    RegisterComponent<CameraBrain, Behaviour>("CameraBrain");
    RegisterComponent<VideoPlayer, Behaviour>("VideoPlayer");
}

}  // namespace engine
