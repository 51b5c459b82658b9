/*
 * Turns a finished touch into one placed copy and keeps a queue of paid units, one hand-back
 * callback each. Arm adds to the queue, PlaceAt drops the front entry, and changing the template
 * or destroying the component calls those left.
 */
#include "platform/touch/touch_spawner.h"

#include "platform/content/copy.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {

void TouchSpawner::giveBackAll() {
    // Moved out first, so a callback that arms again does not change the list being walked.
    auto units = std::move(pending_);
    pending_.clear();
    for (auto& giveBack : units) {
        if (giveBack) {
            giveBack();
        }
    }
}

void TouchSpawner::SetTemplate(const Template* templ) {
    if (templ != spawnTemplate) {
        giveBackAll();
    }
    spawnTemplate = templ;
}

void TouchSpawner::Arm(const Template* templ, std::function<void()> giveBack) {
    // Units of the previous template go back before the new one is queued.
    SetTemplate(templ);
    if (templ != nullptr) {
        pending_.push_back(std::move(giveBack));
    } else if (giveBack) {
        giveBack();
    }
}

bool TouchSpawner::PlaceAt(Vec2 screenPoint) {
    if (spawnTemplate == nullptr || pending_.empty()) {
        return false;
    }
    if (auto* ui = world().service<UiSystem>(); ui != nullptr && ui->hitTest(screenPoint)) {
        return false;
    }
    Camera* camera = cam ? cam.get() : Camera::main(world());
    auto* physics = world().service<PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        log().error("TouchSpawner '" + object().path() + "': no camera or physics to place with");
        return false;
    }
    const Ray ray = camera->screenPointToRay(screenPoint);
    const auto hit = physics->raycast(ray.origin, ray.direction);
    if (!hit) {
        return false;
    }
    // With the default height, a hit at (2, 0, 3) on a floor with normal (0, 1, 0) gives (2, 0.5,
    // 3).
    CopyPlacement where;
    where.parent = parent ? &parent->transform() : nullptr;
    where.position = hit->point + hit->normal * heightAboveGround;
    where.rotation = Quat::identity();
    if (copyTemplate(world(), *spawnTemplate, where) == nullptr) {
        return false;  // the copier has said why; the unit stays pending
    }
    // Spent: the oldest callback is dropped without being called.
    pending_.erase(pending_.begin());
    return true;
}

void TouchSpawner::onUpdate() {
    if (!touching_) {
        return;
    }
    auto* input = world().service<Input>();
    if (input == nullptr || !input->mouseWentUp(0)) {
        return;
    }
    // Cleared whatever PlaceAt returns, so a failed placement needs a new press.
    touching_ = false;
    PlaceAt(input->mousePosition());
}

void TouchSpawner::onDestroy() {
    giveBackAll();
}

}  // namespace altar
