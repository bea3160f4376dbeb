#pragma once
// Where the hero is for the objects that react to him: his transform and the point that
// flying items jump into; nullptr when there is no hero.
namespace engine {
class Transform;
}

struct HeroLocator {
    static engine::Transform* Transform();
    static engine::Transform* ObtainPoint();
};
