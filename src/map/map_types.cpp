#include "map/map_types.h"

#include "level/data/level_node_so.h"
#include "level/data/node_group_so.h"
#include "level/data/node_so.h"
#include "map/developer_panel.h"
#include "map/node_holder.h"
#include "map/node_pref.h"
#include "map/nodes_display_ui.h"
#include "map/player_visual.h"
#include "map/point_pickup.h"
#include "map/save_load_item.h"
#include "map/save_load_node.h"
#include "map/save_load_weapon.h"
#include "map/skill_node.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerMapTypes(TypeRegistry& types) {
    // The node kinds the map saver finds again under "SO/"; the level data registers the same
    // three under the same names if it registers them too, which is harmless.
    types.addAsset<NodeSO>("NodeSO");
    types.addAsset<LevelNodeSO>("LevelNodeSO");
    types.addAsset<NodeGroupSO>("NodeGroupSO");
    types.addAsset<SkillNode>("SkillNode");

    types.addComponent<NodeHolder>("NodeHolder");
    types.addComponent<NodePref>("NodePref");
    types.addComponent<PointPickup>("PointPickup");
    types.addComponent<SaveLoadNode>("SaveLoadNode");
    types.addComponent<SaveLoadItem>("SaveLoadItem");
    types.addComponent<SaveLoadWeapon>("SaveLoadWeapon");
    types.addComponent<NodesDisplayUI>("NodesDisplayUI");
    types.addComponent<PlayerVisual>("PlayerVisual");
    types.addComponent<DeveloperPanel>("DeveloperPanel");
}

}  // namespace altar
