/*
 * Reads the walking keys each frame into a direction, picks the idle or walk animation from it,
 * and applies it as velocity in the physics step. The dodge roll and the win switch it off with
 * Disable, and the roll turns it back on with Enable.
 */
#include "arena/player/player_movement_handler.h"

#include "arena/player/player_main.h"
#include "arena/player/player_swap_aim_normal.h"
#include "platform/input/input.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/world/world.h"

namespace altar {

void PlayerMovementHandler::onCreate() {
    playerMain = getComponent<PlayerMain>();
}

// Clears the direction and the body's velocity, which would otherwise carry on. lastMoveDir stays
// for the next roll.
void PlayerMovementHandler::Disable() {
    setEnabled(false);
    moveDir = {};
    if (playerMain != nullptr && playerMain->playerRigidbody2D != nullptr) {
        playerMain->playerRigidbody2D->setVelocity({});
    }
}

void PlayerMovementHandler::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr) {
        return;
    }
    float x = 0, y = 0;
    if (input->keyHeld(Key::W) || input->keyHeld(Key::UpArrow)) {
        y = 1;
    }
    if (input->keyHeld(Key::S) || input->keyHeld(Key::DownArrow)) {
        y = -1;
    }
    if (input->keyHeld(Key::A) || input->keyHeld(Key::LeftArrow)) {
        x = -1;
    }
    if (input->keyHeld(Key::D) || input->keyHeld(Key::RightArrow)) {
        x = 1;
    }
    // Normalised so that diagonals are no faster: W and D give about 0.707 on each axis, 35.4
    // units a second each and 50 together.
    moveDir = Vec3{x, y, 0}.normalized();
    PlayerSwapAimNormal* swap = playerMain ? playerMain->playerSwapAimNormal : nullptr;
    if (x == 0 && y == 0) {
        if (swap != nullptr) {
            swap->PlayIdleAnim();
        }
    } else {
        lastMoveDir = moveDir;
        if (swap != nullptr) {
            swap->PlayMoveAnim(moveDir);
        }
    }
}

void PlayerMovementHandler::onPhysicsStep() {
    if (playerMain != nullptr && playerMain->playerRigidbody2D != nullptr) {
        playerMain->playerRigidbody2D->setVelocity({moveDir.x * SPEED, moveDir.y * SPEED});
    }
}

}  // namespace altar
