/*
 * Ties the arena's component classes to the text names under which the type registry knows them.
 * The single function makes one call for each class: the template argument picks the C++ type and
 * the string gives its name. It creates no components and keeps no state of its own; everything
 * goes into the registry passed in. The GameAssets table is not in this list, because
 * registerArenaAssetTypes registers it, so a caller that needs both must call both functions.
 */
#include "arena/arena_types.h"

#include "arena/attack/aiming_shoot.h"
#include "arena/attack/enemy_aim_logic.h"
#include "arena/attack/enemy_archer_logic.h"
#include "arena/attack/enemy_charger_logic.h"
#include "arena/attack/enemy_shuriken.h"
#include "arena/attack/enemy_turret_aim_shoot_anims.h"
#include "arena/attack/enemy_turret_logic.h"
#include "arena/battle/boss_battle.h"
#include "arena/battle/boss_battle_interaction.h"
#include "arena/battle/boss_battle_top_down_shooter.h"
#include "arena/battle/collider_trigger.h"
#include "arena/battle/enemy_spawn.h"
#include "arena/character/character_aim_base.h"
#include "arena/character/character_base.h"
#include "arena/enemy/enemy_damaged.h"
#include "arena/enemy/enemy_drop_loot.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_pathfinding_movement.h"
#include "arena/enemy/enemy_stats.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/enemy/krov_enemy.h"
#include "arena/kit/camera_follow.h"
#include "arena/kit/cinematic_bars.h"
#include "arena/kit/material_tint_color.h"
#include "arena/kit/unit_skeleton.h"
#include "arena/player/krov_player.h"
#include "arena/player/pickup_health.h"
#include "arena/player/pickup_rifle.h"
#include "arena/player/pickup_shotgun.h"
#include "arena/player/player_aim.h"
#include "arena/player/player_dodge_roll.h"
#include "arena/player/player_main.h"
#include "arena/player/player_movement_handler.h"
#include "arena/player/player_swap_aim_normal.h"
#include "arena/player/star.h"
#include "arena/setup/battle_system_done.h"
#include "arena/setup/capture_on_trigger_enter2d.h"
#include "arena/setup/dialogue_manager.h"
#include "arena/setup/dissolve_animate.h"
#include "arena/setup/door_open_trigger.h"
#include "arena/setup/door_passage.h"
#include "arena/setup/door_start_state.h"
#include "arena/setup/explosive.h"
#include "arena/setup/game_handler_setup.h"
#include "arena/setup/shield_field.h"
#include "arena/setup/shield_field_transformer.h"
#include "arena/ui/ui_black.h"
#include "arena/ui/ui_controls.h"
#include "arena/ui/ui_keys.h"
#include "arena/ui/ui_weapon.h"
#include "arena/ui/ui_weapon_bar.h"
#include "platform/content/type_registry.h"

namespace altar {

// A new component needs two edits here: the include of its header and a line in this list. In
// every entry the string is spelled exactly like the class.
void registerArenaTypes(TypeRegistry& types) {
    types.addComponent<UnitSkeleton>("UnitSkeleton");
    types.addComponent<CameraFollow>("CameraFollow");
    types.addComponent<CinematicBars>("CinematicBars");
    types.addComponent<MaterialTintColor>("MaterialTintColor");
    // The underscore is part of the class name and is repeated in the string. The compiler checks
    // the template argument but not the text, so a misspelt name still builds.
    types.addComponent<Character_Base>("Character_Base");
    // EnemyAimLogic searches its object's children for this component, gives it a pistol at the
    // start and destroys its object when the enemy destroys itself.
    types.addComponent<CharacterAim_Base>("CharacterAim_Base");
    // EnemyAimLogic looks for this on its own object, logs an error at the start if it is absent,
    // and then does nothing in its updates.
    types.addComponent<EnemyMain>("EnemyMain");
    types.addComponent<EnemyStats>("EnemyStats");
    types.addComponent<KrovEnemy>("KrovEnemy");
    // Reached through EnemyMain, this supplies the active target that EnemyAimLogic reads on each
    // update.
    types.addComponent<EnemyTargeting>("EnemyTargeting");
    types.addComponent<EnemyPathfindingMovement>("EnemyPathfindingMovement");
    types.addComponent<EnemyDamaged>("EnemyDamaged");
    types.addComponent<EnemyDropLoot>("EnemyDropLoot");
    types.addComponent<KrovPlayer>("KrovPlayer");
    types.addComponent<PlayerMain>("PlayerMain");
    types.addComponent<PlayerMovementHandler>("PlayerMovementHandler");
    types.addComponent<PlayerDodgeRoll>("PlayerDodgeRoll");
    types.addComponent<PlayerAim>("PlayerAim");
    types.addComponent<PlayerSwapAimNormal>("PlayerSwapAimNormal");
    types.addComponent<PickupHealth>("PickupHealth");
    types.addComponent<PickupShotgun>("PickupShotgun");
    types.addComponent<PickupRifle>("PickupRifle");
    types.addComponent<Star>("Star");
    types.addComponent<UI_Weapon>("UI_Weapon");
    types.addComponent<UI_WeaponBar>("UI_WeaponBar");
    types.addComponent<UI_Controls>("UI_Controls");
    types.addComponent<GameHandler_Setup>("GameHandler_Setup");
    // This name begins with the whole of "ShieldField", which is registered separately below;
    // shortening the string would give two classes the same name.
    types.addComponent<ShieldFieldTransformer>("ShieldFieldTransformer");
    // EnemyAimLogic finds this with getComponent, so the two belong on the same object. Its angles
    // and speed are set by StartAimingAtTarget each time a cone begins.
    types.addComponent<AimingShoot>("AimingShoot");
    types.addComponent<EnemyAimLogic>("EnemyAimLogic");
    types.addComponent<EnemyArcherLogic>("EnemyArcherLogic");
    types.addComponent<EnemyChargerLogic>("EnemyChargerLogic");
    types.addComponent<EnemyShuriken>("EnemyShuriken");
    types.addComponent<EnemyTurretAimShootAnims>("EnemyTurretAimShootAnims");
    types.addComponent<EnemyTurretLogic>("EnemyTurretLogic");
    types.addComponent<BossBattle>("BossBattle");
    types.addComponent<ColliderTrigger>("ColliderTrigger");
    types.addComponent<EnemySpawn>("EnemySpawn");
    types.addComponent<CaptureOnTriggerEnter2D>("CaptureOnTriggerEnter2D");
    types.addComponent<DialogueManager>("DialogueManager");
    types.addComponent<DissolveAnimate>("DissolveAnimate");
    types.addComponent<Explosive>("Explosive");
    types.addComponent<ShieldField>("ShieldField");
    types.addComponent<UI_Black>("UI_Black");
    types.addComponent<BossBattleInteraction>("BossBattleInteraction");
    // A separate class from BossBattle, with its own entry; neither registration stands in for the
    // other.
    types.addComponent<BossBattle_TopDownShooter>("BossBattle_TopDownShooter");
    types.addComponent<BattleSystem_Done>("BattleSystem_Done");
    types.addComponent<DoorOpenTrigger>("DoorOpenTrigger");
    types.addComponent<DoorStartState>("DoorStartState");
    types.addComponent<DoorPassage>("DoorPassage");
    types.addComponent<UI_Keys>("UI_Keys");
}

}  // namespace altar
