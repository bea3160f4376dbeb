#include "engine/render/RenderTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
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
#include "engine/render/VirtualCamera.h"

namespace engine {
namespace {
template <class T, class Base = void>
void Type(const char* name) {
    TypeInfo& info = TypeRegistry::Get().Entry(typeid(T), name);
    info.isComponent = std::is_base_of_v<Component, T>;
    info.callbacks = Behaviour::CallbacksOf<T>();
    info.create = [] { return std::unique_ptr<Object>(new T()); };
    if constexpr (!std::is_void_v<Base>) TypeRegistry::Get().SetBase(typeid(T), typeid(Base));
}
}  // namespace

void RegisterRenderTypes() {
    Type<Texture>("Texture");
    Type<RenderTexture, Texture>("RenderTexture");
    Type<Sprite>("Sprite");
    Type<Mesh>("Mesh");
    Type<Material>("Material");
    Type<Camera>("Camera");
    Type<MeshFilter>("MeshFilter");
    Type<MeshRenderer>("MeshRenderer");
    Type<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Type<TrailRenderer>("TrailRenderer");
    Type<LineRenderer>("LineRenderer");
    Type<ParticleSystem>("ParticleSystem");
    Type<Outlinable>("Outlinable");
    Type<VirtualCamera>("VirtualCamera");
    Type<CameraBrain>("CameraBrain");
}

}  // namespace engine
