#include "shop/door_anims.h"

#include "arena/assets/game_assets.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"

namespace altar {

void DoorAnims::onCreate() {
    doorAnimator = getComponent<Animator>();
}

void DoorAnims::OpenDoor() {
    if (Animator* a = doorAnimator.get()) {
        a->setBool("Open", true);
    }
}

void DoorAnims::CloseDoor() {
    if (Animator* a = doorAnimator.get()) {
        a->setBool("Open", false);
    }
}

void DoorAnims::PlayOpenFailAnim() {
    if (Animator* a = doorAnimator.get()) {
        a->setTrigger("OpenFail");
    }
}

void DoorAnims::SetColor(ColorName colorName) {
    const GameAssets* assets = GameAssets::Instance.get();
    if (assets == nullptr) {
        log().error("DoorAnims: no GameAssets in the scene; the door keeps its colour");
        return;
    }
    const Material* door = assets->m_DoorRed;
    const Material* keyHole = assets->m_DoorKeyHoleRed;
    if (colorName == ColorName::Green) {
        door = assets->m_DoorGreen;
        keyHole = assets->m_DoorKeyHoleGreen;
    } else if (colorName == ColorName::Blue) {
        door = assets->m_DoorBlue;
        keyHole = assets->m_DoorKeyHoleBlue;
    }
    const auto give = [this](const char* child, const Material* material) {
        SceneObject* part = object().childByName(child);
        SpriteRenderer* renderer = part != nullptr ? part->getComponent<SpriteRenderer>() : nullptr;
        if (renderer != nullptr) {
            renderer->sharedMaterial = material;
        }
    };
    give("DoorLeft", door);
    give("DoorRight", door);
    give("DoorKeyHoleLeft", keyHole);
    give("DoorKeyHoleRight", keyHole);
}

}  // namespace altar
