/*
 * Looks the player's parts up once and keeps plain pointers to them; a part that is not found
 * stays null, which is why the other player components test these fields before using them.
 */
#include "arena/player/player_main.h"

#include "arena/player/krov_player.h"
#include "arena/player/player_dodge_roll.h"
#include "arena/player/player_movement_handler.h"
#include "arena/player/player_swap_aim_normal.h"
#include "platform/core/scene_object.h"
#include "platform/physics2d/rigidbody2d.h"

namespace altar {

void PlayerMain::onCreate() {
    player = getComponent<KrovPlayer>();
    playerSwapAimNormal = object().getComponentInChildren<PlayerSwapAimNormal>(true);
    playerMovementHandler = getComponent<PlayerMovementHandler>();
    playerDodgeRoll = getComponent<PlayerDodgeRoll>();
    playerRigidbody2D = getComponent<Rigidbody2D>();
}

}  // namespace altar
