/*
 * Runs the dodge roll as a two-state machine. Space takes the last walking direction, turns the
 * movement handler off and starts the animation and the immunity. While rolling, onUpdate lowers
 * the speed and onPhysicsStep writes it to the body; below the end speed, walking and the weapon's
 * skeleton return.
 */
#include "arena/player/player_dodge_roll.h"

#include "arena/player/krov_player.h"
#include "arena/player/player_main.h"
#include "arena/player/player_movement_handler.h"
#include "arena/player/player_swap_aim_normal.h"
#include "platform//input/input.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

void PlayerDodgeRoll::onCreate() {
    playerMain = getComponent<PlayerMain>();
}

void PlayerDodgeRoll::onUpdate() {
    if (playerMain == nullptr) {
        return;
    }
    switch (state) {
        case State::Normal: {
            const Input* input = world().service<Input>();
            if (input == nullptr || !input->keyWentDown(Key::Space)) {
                return;
            }
            // Fixed for the whole roll. A zero direction still runs the roll, but on the spot.
            rollDir = playerMain->playerMovementHandler
                          ? playerMain->playerMovementHandler->GetLastMoveDir()
                          : Vec3{};
            rollSpeed = ROLL_SPEED;
            state = State::Rolling;
            // Besides stopping the walk, this keeps the handler's physics step from overwriting
            // the roll's velocity.
            if (playerMain->playerMovementHandler != nullptr) {
                playerMain->playerMovementHandler->Disable();
            }
            if (playerMain->playerSwapAimNormal != nullptr) {
                playerMain->playerSwapAimNormal->PlayDodgeAnimation(rollDir);
            }
            if (playerMain->player != nullptr) {
                playerMain->player->Dodged();
            }
            break;
        }
        case State::Rolling:
            // Frames of 0.02 s take a tenth off each time: 250, 225, 202.5 and so on. Falling from
            // 250 to 50 takes about 0.32 s and covers roughly 40 units.
            rollSpeed += rollSpeed * -5 * time().deltaTime;
            if (rollSpeed < kRollEndSpeed) {
                state = State::Normal;
                if (playerMain->playerMovementHandler != nullptr) {
                    playerMain->playerMovementHandler->Enable();
                }
                if (playerMain->playerSwapAimNormal != nullptr) {
                    playerMain->playerSwapAimNormal->SetWeapon();
                }
            }
            break;
    }
}

void PlayerDodgeRoll::onPhysicsStep() {
    if (state == State::Rolling && playerMain != nullptr && playerMain->playerRigidbody2D) {
        playerMain->playerRigidbody2D->setVelocity({rollDir.x * rollSpeed, rollDir.y * rollSpeed});
    }
}

}  // namespace altar
