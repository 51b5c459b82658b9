/*
 * Gives a map page's buttons their nodes and keeps the buttons and the point label current.
 * onCreate() finds the container and template and copies the node list; onStart() then runs
 * build(), or leaves it to the map saver's completion event. The level path makes its buttons and
 * the skill path uses placed ones, but both end in bind(), which pairs buttons and nodes by
 * position. From then on the node system's events drive UpdateVisuals() and UpdateNodePoints().
 */
#include "map/nodes_display_ui.h"

#include "map/save_load_node.h"
#include "platform/content/copy.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

void NodesDisplayUI::onCreate() {
    if (SceneObject* viewport = nodeViewportRect.get()) {
        SceneObject* container = viewport->childByName("Content");
        if (container == nullptr && viewport->childCount() > 0) {
            container = viewport->child(0);
        }
        nodeSlotContainer = container;
    }
    if (SceneObject* container = nodeSlotContainer.get()) {
        SceneObject* templ = container->childByName("nodeTemp");
        if (templ == nullptr && container->childCount() > 0) {
            templ = container->child(0);
        }
        nodeSlotTemplate = templ;
    }
    const NodeHolder* holder = nodeHolder.get();
    if (holder != nullptr && holder->nodeGroupSO != nullptr) {
        nodeSOList = holder->nodeGroupSO->nodeSOList;
    } else {
        log().error("NodesDisplayUI: no node holder with a node group; the map shows no nodes");
    }
}

void NodesDisplayUI::onStart() {
    SaveLoadNode* saver = SaveLoadNode::Instance.get();
    // Waits only for a saver that fills this same holder; the load of a saver with another holder
    // would not change these nodes.
    if (saver != nullptr && saver->nodeTreeHolder == nodeHolder &&
        saver->IsWaitingForMainLoaded()) {
        saver->OnDataHandlerCompleted.add(*this, [this](SaveLoadNode*, const EmptyEventArgs&) {
            // The saver raises this event on later loads too, for example when L is pressed, so
            // built_ keeps the page from being built twice.
            if (!built_) {
                build();
            }
        });
        return;
    }
    build();
}

void NodesDisplayUI::onUpdate() {
    const Input* input = world().service<Input>();
    // Runs each frame while U is down, so nodes still locked after one pass are pressed again in
    // the next.
    if (input != nullptr && input->keyHeld(Key::U)) {
        AutoUnlockNodes();
    }
}

void NodesDisplayUI::build() {
    // Set before the checks, so a page without a holder logs its error once and is not tried again
    // by a later load.
    built_ = true;
    NodeHolder* holder = nodeHolder.get();
    if (holder == nullptr || !holder->SharedNodeSystem()) {
        log().error("NodesDisplayUI: no node holder, the buttons are not bound");
        return;
    }
    if (unlockType == UnlockType::Skill) {
        autoSpend = false;
        SetNodeToButton_Skill(holder->SharedNodeSystem());
        return;
    }
    // Hidden before binding because bind() skips inactive children; a visible template at the
    // front would take the first node and shift the others by one.
    if (SceneObject* templ = nodeSlotTemplate.get()) {
        templ->setActive(false);
    }
    SetNodeToButton_Level(holder->SharedNodeSystem());
    if (autoSpend) {
        AutoUnlockNodes();
    }
}

void NodesDisplayUI::RefreshNodeToButtonTemplate() {
    SceneObject* container = nodeSlotContainer.get();
    SceneObject* templ = nodeSlotTemplate.get();
    if (container == nullptr || templ == nullptr) {
        log().error("NodesDisplayUI: no button container or template; no level buttons made");
        return;
    }
    // Collected first and destroyed afterwards: removing children during the index walk would move
    // later ones down and skip some.
    std::vector<Handle<SceneObject>> old;
    for (int i = 0; i < container->childCount(); ++i) {
        if (container->child(i) != templ) {
            old.emplace_back(container->child(i));
        }
    }
    // At once, not at the end of the frame: the binding below walks the children next.
    for (auto& child : old) {
        if (SceneObject* o = child.get()) {
            world().destroyNow(*o);
        }
    }
    for (const LevelNodeSO* node : nodeSOList) {
        SceneObject* copy =
            copyObject(world(), *templ, CopyPlacement::under(container->transform()));
        if (copy == nullptr) {
            continue;  // the copier has said why
        }
        // build() has hidden the template, and bind() passes over inactive children, so a copy
        // left inactive would get no node.
        copy->setActive(true);
        if (node != nullptr) {
            copy->setName("Level" + std::to_string(node->id));  // so scripts can name each one
        }
        if (SceneObject* label = copy->find("Button/Text")) {
            if (Text* text = label->getComponent<Text>(); text != nullptr && node != nullptr) {
                text->text = std::to_string(node->id);
            }
        }
    }
}

void NodesDisplayUI::RefreshNodeToPresetButton() {
    for (auto& button : nodeSlotPresetButtonList) {
        if (SceneObject* o = button.get()) {
            o->setActive(true);
        }
    }
}

void NodesDisplayUI::SetNodeToButton_Level(const std::shared_ptr<NodeSystem>& system) {
    RefreshNodeToButtonTemplate();
    std::vector<SceneObject*> buttons;
    if (SceneObject* container = nodeSlotContainer.get()) {
        for (int i = 0; i < container->childCount(); ++i) {
            buttons.push_back(container->child(i));
        }
    }
    bind(system, buttons);
}

void NodesDisplayUI::SetNodeToButton_Skill(const std::shared_ptr<NodeSystem>& system) {
    RefreshNodeToPresetButton();
    std::vector<SceneObject*> buttons;
    for (auto& button : nodeSlotPresetButtonList) {
        if (SceneObject* o = button.get()) {
            buttons.push_back(o);
        }
    }
    bind(system, buttons);
}

void NodesDisplayUI::bind(const std::shared_ptr<NodeSystem>& system,
                          const std::vector<SceneObject*>& buttons) {
    if (!system) {
        log().error("NodesDisplayUI: no node system to bind the buttons to");
        return;
    }
    // Without this, binding again to the same system would leave two listeners and update
    // everything twice per event.
    if (auto previous = nodeSystem_.lock()) {
        previous->OnNodeUnlocked.removeOwnedBy(*this);
        previous->OnNodePointsChanged.removeOwnedBy(*this);
    }
    nodeSystem_ = system;
    nodeSlotButtonList.clear();
    // Counts bound buttons, not children. With a hidden template first and three copies behind it,
    // the template leaves the counter at 0, so the first copy gets nodeSOList[0] and the third
    // nodeSOList[2]. Five active buttons for three nodes leave the last two unbound.
    std::size_t counter = 0;
    for (SceneObject* button : buttons) {
        if (counter >= nodeSOList.size()) {
            break;
        }
        if (!button->activeSelf()) {
            continue;  // the hidden template
        }
        nodeSlotButtonList.emplace_back(*button, system, nodeSOList[counter], unlockType, *this);
        ++counter;
    }
    system->OnNodeUnlocked.add(
        *this, [this](NodeSystem*, const OnNodeUnlockedEventArgs&) { UpdateVisuals(); });
    system->OnNodePointsChanged.add(
        *this, [this](NodeSystem*, const EmptyEventArgs&) { UpdateNodePoints(); });
    // The events report later changes only, so the present state is drawn once here.
    UpdateVisuals();
    UpdateNodePoints();
}

void NodesDisplayUI::AutoUnlockNodes() {
    for (std::size_t i = 0; i < nodeSlotButtonList.size(); ++i) {
        if (!nodeSlotButtonList[i].IsNodeButtonUnlocked()) {
            nodeSlotButtonList[i].InvokeButton();
        }
    }
}

void NodesDisplayUI::UpdateVisuals() {
    for (auto& slot : nodeSlotButtonList) {
        slot.UpdateVisual();
    }
}

void NodesDisplayUI::UpdateNodePoints() {
    Text* label = skillPointsText.get();
    // Null before bind() or once the system is gone, as only a weak reference is kept; the label
    // then keeps its text.
    NodeSystem* system = GetNodeSystem();
    if (label != nullptr && system != nullptr) {
        label->text = "AVAILABLE: " + std::to_string(system->GetNodePoints());
    }
}

}  // namespace altar
