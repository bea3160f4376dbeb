#pragma once
// Where world objects find the hero: his transform, or nullptr when there is none.
namespace engine {
class Transform;
}

struct WorldHero {
    static engine::Transform* GetTransform();
};
