#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class SceneObject;
class ShieldFieldTransformer;

// The drawn power lines of one transformer.
struct ShieldFieldTransformerPowerLines {
    std::vector<Handle<SceneObject>> powerLineArray;
    template <class F>
    static void describe(F& f) {
        f.field("powerLineArray", &ShieldFieldTransformerPowerLines::powerLineArray);
    }
};

struct ShieldFieldTransformerLink {
    Handle<ShieldFieldTransformer> shieldFieldTransformer;
    ShieldFieldTransformerPowerLines shieldFieldTransformerPowerLines;
    template <class F>
    static void describe(F& f) {
        f.field("shieldFieldTransformer", &ShieldFieldTransformerLink::shieldFieldTransformer);
        f.field("shieldFieldTransformerPowerLines",
                &ShieldFieldTransformerLink::shieldFieldTransformerPowerLines);
    }
};

// A barrier powered by transformers: a destroyed transformer's power lines go, and the field
// goes with its last transformer.
class ShieldField : public Component {
  public:
    std::vector<ShieldFieldTransformerLink> shieldFieldTransformerLinkArray;

    template <class F>
    static void describe(F& f) {
        f.field("shieldFieldTransformerLinkArray", &ShieldField::shieldFieldTransformerLinkArray);
    }

    void onStart() override;

  private:
    void onTransformerDestroyed(ShieldFieldTransformer& transformer);
};

}  // namespace altar
