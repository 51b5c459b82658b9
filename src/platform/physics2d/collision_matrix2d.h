#pragma once

#include <vector>

#include "platform/core/component.h"

namespace altar {

// Two object layers whose 2D colliders pass through each other and form no trigger pairs.
struct LayerPair2D {
    int a = 0;
    int b = 0;

    template <class F>
    static void describe(F& f) {
        f.field("a", &LayerPair2D::a);
        f.field("b", &LayerPair2D::b);
    }
};

// The authored collision matrix of a scene's 2D physics: the layers it maps (in this order,
// at most 16) and the pairs of layers that ignore each other; every other pair collides. It
// is applied to the world's PhysicsWorld2D when the component is created, before the scene's
// colliders take part in a step. Bad layers are refused with an error line naming the field.
class CollisionMatrix2D : public Component {
  public:
    std::vector<int> layers;
    std::vector<LayerPair2D> ignoredPairs;

    template <class F>
    static void describe(F& f) {
        f.field("layers", &CollisionMatrix2D::layers);
        f.field("ignoredPairs", &CollisionMatrix2D::ignoredPairs);
    }

    void onCreate() override;
    // Applies the fields to the world's 2D physics (the creation step does it once).
    void apply();
};

}  // namespace altar
