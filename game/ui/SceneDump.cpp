/*
 * Turns the scene hierarchy into JSON and writes it to a file. DumpScene calls SceneToJson, which
 * walks the active scene and the persistent one and adds one SceneObjectToJson entry per object.
 * Keys keep the order in which they are assigned, so reordering the assignments changes the dump's
 * text.
 */
#include "game/ui/SceneDump.h"

#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

std::string PathOf(const SceneObject& o) {
    // Built from the object upwards, each parent's name going in front: "Inventory", then "UI
    // Root/Inventory", then "Canvas/UI Root/Inventory".
    std::string path = o.GetName();
    for (const Transform* p = o.GetTransform()->GetParent(); p; p = p->GetParent())
        path = p->GetSceneObject()->GetName() + "/" + path;
    return path;
}

// Rounded to a hundredth: the dump is read by people and compared by tests.
double Tidy(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// The result is one flat array; the nesting shows only in each entry's path.
void AddTree(const Scene& scene, ordered_json& out) {
    for (Transform* root : scene.roots)
        root->GetSceneObject()->ForEachInTree([&](SceneObject* o) { out.push_back(SceneObjectToJson(*o)); });
}

}  // namespace

ordered_json SceneObjectToJson(const SceneObject& o) {
    ordered_json j;
    j["path"] = PathOf(o);
    j["activeSelf"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    ordered_json types = ordered_json::array();
    for (const auto& c : o.Components()) {
        // typeid on the dereferenced component gives its actual class. A class that was never
        // registered has no name to print and is left out, as is the plain Transform.
        const TypeInfo* info = TypeRegistry::Get().Find(typeid(*c));
        if (info && info->name != "Transform") types.push_back(info->name);
    }
    j["components"] = std::move(types);

    // There are three cases: a RectTransform under a canvas gives "rect", one without a canvas
    // gives neither key, and an object without a RectTransform gives "position".
    if (const auto* rect = o.GetComponent<RectTransform>(); rect && rect->GetCanvas()) {
        Rect r = rect->GetScreenRect();
        j["rect"] = {Tidy(r.x), Tidy(r.y), Tidy(r.width), Tidy(r.height)};
    } else if (!rect) {
        // Where a world object stands (the hero after a walk).
        const Vector3 p = o.GetTransform()->GetPosition();
        j["position"] = {Tidy(p.x), Tidy(p.y), Tidy(p.z)};
    }
    if (const auto* text = o.GetComponent<Text>()) j["text"] = text->GetText();
    // The fill amount is written only for images of the Filled type.
    if (const auto* image = o.GetComponent<Image>(); image && image->type == Image::Type::Filled)
        j["fillAmount"] = Tidy(image->GetFillAmount());
    if (const auto* slider = o.GetComponent<Slider>()) {
        j["value"] = Tidy(slider->GetValue());
        j["maxValue"] = Tidy(slider->GetMaxValue());
    }
    if (const auto* toggle = o.GetComponent<Toggle>()) j["isOn"] = toggle->GetIsOn();
    if (const auto* selectable = o.GetComponent<Selectable>()) j["interactable"] = selectable->IsInteractable();
    return j;
}

ordered_json SceneToJson(World& world) {
    ordered_json j;
    Scene& active = world.GetActiveScene();
    j["scene"] = active.name;
    j["frame"] = world.GetTime().frameCount;
    j["time"] = Tidy(static_cast<float>(world.GetTime().time));
    j["objects"] = ordered_json::array();
    AddTree(active, j["objects"]);
    j["persistent"] = ordered_json::array();
    AddTree(world.DontDestroyOnLoadScene(), j["persistent"]);
    return j;
}

bool DumpScene(World& world, const std::string& path) {
    // Truncation drops an earlier dump at the same path as soon as the file opens, even if the
    // write then fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("DumpScene: '{}' cannot be written", path);
        return false;
    }
    out << SceneToJson(world).dump(2) << '\n';
    // Buffered output may fail only when it reaches the file, so it is flushed before the stream
    // is tested.
    out.flush();
    if (!out) {
        Log::Error("DumpScene: writing '{}' failed", path);
        return false;
    }
    return true;
}
