/*
 * Ties a barrier's life to that of its transformers. Starting subscribes to OnDestroyed on each
 * linked transformer that resolves; the shared handler then removes the sender's power lines and
 * looks for another transformer still alive. When it finds none, it destroys the barrier's own
 * object.
 */
#include "arena/setup/shield_field.h"

#include "arena/setup/shield_field_transformer.h"
#include "platform/core/scene_object.h"
#include "platform/world/world.h"

namespace altar {

void ShieldField::onStart() {
    for (ShieldFieldTransformerLink& link : shieldFieldTransformerLinkArray) {
        if (ShieldFieldTransformer* t = link.shieldFieldTransformer.get()) {
            t->OnDestroyed.add(*this,
                               [this](ShieldFieldTransformer* sender, const EmptyEventArgs&) {
                                   onTransformerDestroyed(*sender);
                               });
        }
    }
}

void ShieldField::onTransformerDestroyed(ShieldFieldTransformer& transformer) {
    bool anyAlive = false;
    for (ShieldFieldTransformerLink& link : shieldFieldTransformerLinkArray) {
        ShieldFieldTransformer* t = link.shieldFieldTransformer.get();
        // The sender takes this branch and so can't count as alive. With two links, the first loss
        // leaves anyAlive true through the other link; the second loss leaves it false.
        if (t == &transformer) {
            for (const Handle<SceneObject>& line :
                 link.shieldFieldTransformerPowerLines.powerLineArray) {
                if (SceneObject* o = line.get()) {
                    world().destroy(*o);
                }
            }
        } else if (t != nullptr && t->IsAlive()) {
            anyAlive = true;
        }
    }
    if (!anyAlive) {
        world().destroy(object());
    }
}

}  // namespace altar
