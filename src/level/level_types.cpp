/*
 * Registers the level's data assets and components with the type registry, each under a string
 * name.
 */
#include "level/level_types.h"

#include "level/audio_controller.h"
#include "level/camera_fov.h"
#include "level/data/crafting_recipe_so.h"
#include "level/data/item_object_so.h"
#include "level/data/level_node_so.h"
#include "level/data/node_group_so.h"
#include "level/data/node_so.h"
#include "level/grab_game_screen.h"
#include "level/interchangable_obj.h"
#include "level/level_guide.h"
#include "level/multi_stage_handler.h"
#include "level/player_input.h"
#include "level/prevent_deselection_group.h"
#include "level/sequence_controller.h"
#include "level/stand_in_enemy_spawn.h"
#include "level/toggle_c.h"
#include "level/toggle_group_c.h"
#include "level/vcam_container.h"
#include "level/vcam_stages.h"
#include "platform/content/type_registry.h"

namespace altar {

// Data types go through addAsset and scene components through addComponent. The strings are
// separate from the C++ identifiers: renaming a class leaves its registered name as it was, while
// editing a string changes the name that content has to use. A new type needs both its header
// above, since the templates are instantiated with the class, and a line here.
void registerLevelTypes(TypeRegistry& types) {
    types.addAsset<ItemObjectSO>("ItemObjectSO");
    types.addAsset<CraftingRecipeSO>("CraftingRecipeSO");
    types.addAsset<NodeSO>("NodeSO");
    types.addAsset<LevelNodeSO>("LevelNodeSO");
    types.addAsset<NodeGroupSO>("NodeGroupSO");
    types.addComponent<GrabGameScreen>("GrabGameScreen");
    types.addComponent<PlayerInput>("PlayerInput");
    types.addComponent<AudioController>("AudioController");
    types.addComponent<MultiStageHandler>("MultiStageHandler");
    types.addComponent<InterchangableObj>("InterchangableObj");
    types.addComponent<VCamContainer>("VCamContainer");
    types.addComponent<VCamStages>("VCamStages");
    types.addComponent<CameraFov>("CameraFov");
    types.addComponent<SequenceController>("SequenceController");
    types.addComponent<StandInEnemySpawn>("StandInEnemySpawn");
    types.addComponent<ToggleC>("ToggleC");
    types.addComponent<ToggleGroupC>("ToggleGroupC");
    types.addComponent<PreventDeselectionGroup>("PreventDeselectionGroup");
    types.addComponent<LevelGuide>("LevelGuide");
}

}  // namespace altar
