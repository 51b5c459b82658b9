/*
 * Keeps the holder's unlocked nodes and point count in step with the save system. The holder's
 * events trigger saves, while loads come from the main screen's notification, from onStart() in a
 * level, or from a key. A load fills the holder first and raises OnDataHandlerCompleted
 * afterwards, because NodesDisplayUI may be waiting for that event to bind its buttons.
 */
#include "map/save_load_node.h"

#include "map/main_loaded_notifier.h"
#include "map/node_pref.h"
#include "map/save_system.h"
#include "platform/content/asset_library.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

Handle<SaveLoadNode> SaveLoadNode::Instance;

void SaveLoadNode::onCreate() {
    // A duplicate leaves before subscribing below, so it does not add a second load when the main
    // screen reports.
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
    if (SceneObject* manager = mainManager.get()) {
        if (auto* notifier = manager->getComponent<MainLoadedNotifier>()) {
            notifier->AddOnMainLoadedListener(*this, [this] { MainManager_OnMainLoaded(); });
        }
    }
}

void SaveLoadNode::onStart() {
    if (NodeHolder* holder = nodeTreeHolder.get()) {
        holder->OnNodePointAdded.add(
            *this, [this](NodeHolder*, const EmptyEventArgs&) { SaveNodeData(); });
        holder->OnNodeUnlocked.add(*this, [this](NodeHolder*, const OnNodeUnlockedEventArgs& e) {
            if (e.nodeType != nullptr && !e.nodeType->isUnlockedByDefault) {
                SaveNodeData();
            }
        });
    }
    if (gameManager) {
        // With a main manager set, the load is left to its loaded notification instead of being
        // done here.
        if (nodeTreeHolder && !mainManager) {
            LoadNodeData();
        }
        if (NodePref* pref = NodePref::Instance.get()) {
            pref->LoadNodePointUnlockState();
        } else {
            log().error("SaveLoadNode: no NodePref in the level, its point state is not loaded");
        }
    }
}

void SaveLoadNode::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr) {
        return;
    }
    if (input->keyWentDown(Key::C)) {
        SaveNodeData();
    }
    if (input->keyWentDown(Key::L)) {
        LoadNodeData();
    }
}

void SaveLoadNode::LoadNodeData() {
    // Set before the event is raised, so IsWaitingForMainLoaded() is already false for listeners,
    // and a page that starts later builds at once instead of waiting for an event that has passed.
    loaded_ = true;
    NodeHolder* holder = nodeTreeHolder.get();
    if (holder == nullptr) {
        log().error("SaveLoadNode: no node holder, the map is not loaded");
        return;
    }
    std::optional<SaveObject> saved = SaveSystem::LoadObject(world());
    if (!saved) {
        log().info("No save");
        // Raised without a save too; a waiting page would otherwise never build its buttons.
        OnDataHandlerCompleted.raise(this);
        return;
    }
    AssetLibrary* library = world().service<AssetLibrary>();
    if (library == nullptr && !saved->savedResourceNodeSOList.empty()) {
        log().error("SaveLoadNode: no asset library, the saved nodes cannot be found");
    }
    std::vector<const NodeSO*> nodes;
    nodes.reserve(saved->savedResourceNodeSOList.size());
    for (const std::string& name : saved->savedResourceNodeSOList) {
        // The name "jump" is looked up as "SO/jump"; one with no NodeSO behind it goes into the
        // list as null.
        const Asset* asset = library != nullptr ? library->find("SO/" + name) : nullptr;
        nodes.push_back(dynamic_cast<const NodeSO*>(asset));
    }
    holder->SetNode(std::move(nodes));
    // The points go in after the nodes and before the event, so listeners find both in place.
    holder->GetNodeSystem()->SetNodePoint(saved->savedNodePoints);
    OnDataHandlerCompleted.raise(this);
    if (Text* label = skillPointsText.get()) {
        label->text = std::to_string(saved->savedNodePoints);
    }
}

bool SaveLoadNode::SaveNodeData() {
    NodeHolder* holder = nodeTreeHolder.get();
    if (holder == nullptr || holder->GetNodeSystem() == nullptr) {
        log().error("SaveLoadNode: no node holder, the map is not saved");
        return false;
    }
    SaveObject record;
    // Names are stored, not assets; LoadNodeData() turns them back into nodes.
    record.savedResourceNodeSOList = holder->GetNodeSystem()->GetUnlockedNodeFromResourceList();
    record.savedNodePoints = holder->GetNodeSystem()->GetNodePoints();
    std::string text;
    if (!SaveSystem::SaveRecord(world(), SavePart::Map, record, &text)) {
        return false;
    }
    log().debug(text);  // the raw record, for whoever reads the log file
    return true;
}

}  // namespace altar
