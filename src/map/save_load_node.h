#pragma once

#include "level/current_level_source.h"
#include "map/node_holder.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/events/event.h"
#include "platform/ui/text.h"

namespace altar {

// Saves and loads the map: the holder's unlocked nodes and its node points.
//
// When it happens:
//  - load: when the main screen's manager reports that the screen has loaded. The manager is
//    the object in `mainManager`; if a component there implements MainLoadedNotifier the
//    saver subscribes itself on creation, otherwise whoever wires the scene calls
//    MainManager_OnMainLoaded from the manager's loaded notification.
//  - save: on every change of the holder's point count, and once more after a paid unlock
//    has put its node into the list (the point change comes first and misses the node).
//  - in a level (`gameManager` set): on start it loads the saved map into the level's holder,
//    so a point collected there is added to the saved map instead of replacing it, and loads
//    the level point state of the level.
// Each save carries the inventory and test parts forward from the newest readable save.
class SaveLoadNode : public Component {
  public:
    static Handle<SaveLoadNode> Instance;  // the first one; a later one removes its own object

    Event<EmptyEventArgs, SaveLoadNode> OnDataHandlerCompleted;
    Handle<SceneObject> mainManager;         // the main screen's manager
    Handle<CurrentLevelSource> gameManager;  // set only when placed in a level
    Handle<NodeHolder> nodeTreeHolder;
    Handle<Text> skillPointsText;  // optional

    template <class F>
    static void describe(F& f) {
        f.field("mainManager", &SaveLoadNode::mainManager);
        f.field("gameManager", &SaveLoadNode::gameManager);
        f.field("nodeTreeHolder", &SaveLoadNode::nodeTreeHolder);
        f.field("skillPointsText", &SaveLoadNode::skillPointsText);
        f.action("LoadNodeData", &SaveLoadNode::LoadNodeData);
        f.action("SaveNodeData", &SaveLoadNode::saveNodeDataVoid);
        f.action("MainManager_OnMainLoaded", &SaveLoadNode::MainManager_OnMainLoaded);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void LoadNodeData();
    // False (with an error line) when nothing was written.
    bool SaveNodeData();
    // The handler of the main manager's loaded notification.
    void MainManager_OnMainLoaded() { LoadNodeData(); }

    // A main manager is set and the map has not been loaded yet: whoever binds to the
    // holder's system should wait for OnDataHandlerCompleted.
    bool IsWaitingForMainLoaded() const { return mainManager && !loaded_; }

  private:
    void saveNodeDataVoid() { SaveNodeData(); }

    bool loaded_ = false;
};

}  // namespace altar
