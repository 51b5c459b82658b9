/*
 * Binds a map button to a node and keeps its look in step with the node system. The constructor
 * finds the button's parts, adds the press that tries to unlock the node and, for levels, a click
 * that explains a lock. Later changes show only when UpdateVisual is called; the first call that
 * finds a level unlocked also adds the press that starts it. The unlock and explain actions hold
 * the system weakly and do nothing once it is gone.
 */
#include "map/node_slot.h"

#include "level/completed_levels.h"
#include "platform/core/scene_object.h"
#include "platform/storage/preference_store.h"
#include "platform/touch/clickable_area.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"
#include "services/toast/toast.h"

namespace altar {

namespace {
constexpr Color kCanUnlockColor{0.7f, 0.7f, 0.7f, 0.5f};
constexpr float kLockedToastSeconds = 2.0f;
}  // namespace

std::string NodeSlot::LockedReason(const NodeSystem& system, const NodeSO* node) {
    if (node == nullptr || system.IsNodeUnlocked(node)) {
        return {};
    }
    // Prerequisites come before points, in the same order as in TryUnlockNode, so a node lacking
    // both names the first locked prerequisite in the list.
    for (const NodeSO* required : node->prerequisiteNodesToUnlock) {
        if (!system.IsNodeUnlocked(required)) {
            // A null prerequisite never counts as unlocked and has no name to show, hence the
            // general wording; otherwise strDetail is preferred and strName is the fallback.
            const std::string name = required == nullptr ? std::string("an earlier level")
                                     : !required->strDetail.empty() ? required->strDetail
                                                                    : required->strName;
            return "Unlock " + name + " first";
        }
    }
    // Free nodes skip this test, as they do in TryUnlockNode; with 1 point a paid node passes and
    // the reason is empty.
    if (!node->isUnlockedByDefault && system.GetNodePoints() < 1) {
        return "Costs 1 star point; you have " + std::to_string(system.GetNodePoints());
    }
    return {};
}

NodeSlot::NodeSlot(SceneObject& button, std::shared_ptr<NodeSystem> system, const NodeSO* node,
                   NodeType::UnlockType type, const Object& owner)
    : nodeSystem(system),
      nodeType(type),
      nodeSO(node),
      root_(&button),
      owner_(const_cast<Object*>(&owner)) {
    // A sibling index of 3 gives 2; this is the number stored as the chosen level when the level
    // is started.
    index = static_cast<std::int32_t>(button.transform().siblingIndex()) - 1;

    SceneObject* buttonChild = button.childByName("Button");
    SceneObject* imageChild = button.childByName("Image");
    buttonImage = buttonChild != nullptr ? buttonChild->getComponent<Image>() : nullptr;
    sImage = imageChild != nullptr ? imageChild->getComponent<Image>() : nullptr;
    if (node != nullptr && node->btnSprite != nullptr && buttonImage) {
        buttonImage->sprite = node->btnSprite;
    }
    if (node != nullptr && node->sSprite != nullptr && sImage) {
        sImage->sprite = node->sSprite;
    }
    if (buttonChild != nullptr && node != nullptr) {
        if (Text* label = buttonChild->getComponentInChildren<Text>()) {
            label->text = node->strName;
        }
    }

    // The control is found by position while the images are found by name, so the order of the
    // children matters for presses.
    nodeBtn = button.childCount() > 0 ? button.child(0)->getComponent<Button>() : nullptr;
    if (!nodeBtn) {
        button.world().log().error("NodeSlot: the first child of '" + button.path() +
                                   "' has no button control; the node cannot be pressed");
        return;
    }
    // A shared pointer captured by the listener would keep a replaced system alive as long as the
    // button.
    std::weak_ptr<NodeSystem> weakSystem = system;
    nodeBtn->addListener(owner, [weakSystem, node] {
        // TryUnlockNode does not test this itself, so without the check a press on an unlocked
        // paid node would spend another point.
        if (auto live = weakSystem.lock(); live && !live->IsNodeUnlocked(node)) {
            live->TryUnlockNode(node);  // the result is not used
        }
    });
    // The pointer's click reaches the control's object even while the control is not
    // interactable (a level whose earlier level is locked), so the reason is told there.
    // After a press that unlocked the node it is unlocked and nothing is said. A button bound
    // again (a map loaded later) keeps one area, now telling about the new system.
    if (type == NodeType::UnlockType::Level) {
        SceneObject& control = nodeBtn->object();
        auto* area = control.getComponent<ClickableArea>();
        if (area == nullptr) {
            area = &control.addComponent<ClickableArea>();
        }
        World* world = &button.world();
        area->ClickFunc = [world, weakSystem, node] {
            auto live = weakSystem.lock();
            if (!live || live->IsNodeUnlocked(node)) {
                return;
            }
            // Worked out at click time, so the text names the present point count and the
            // prerequisite still locked now.
            const std::string why = LockedReason(*live, node);
            if (!why.empty()) {
                Toast::Show(*world, why, kLockedToastSeconds);
            }
        };
    }
}

bool NodeSlot::IsNodeButtonUnlocked() const {
    auto live = nodeSystem.lock();
    return live && live->IsNodeUnlocked(nodeSO);
}

void NodeSlot::InvokeButton() {
    if (Button* button = nodeBtn.get()) {
        button->invoke();
    }
}

Animator* NodeSlot::animator() const {
    // The animator on the control wins; the one on the button's root is the fallback.
    if (Button* button = nodeBtn.get()) {
        if (auto* found = button->getComponent<Animator>()) {
            return found;
        }
    }
    SceneObject* root = root_.get();
    return root != nullptr ? root->getComponent<Animator>() : nullptr;
}

void NodeSlot::UpdateVisual() {
    auto live = nodeSystem.lock();
    // Once its system is gone, the button keeps the last look it had.
    if (!live) {
        return;
    }
    if (SceneObject* root = root_.get();
        root != nullptr && nodeType == NodeType::UnlockType::Level) {
        if (SceneObject* done = root->childByName("Done")) {
            const bool completed =
                nodeSO != nullptr && CompletedLevels::IsCompleted(root->world(), *nodeSO);
            if (done->activeSelf() != completed) {
                done->setActive(completed);
            }
        }
    }
    Button* button = nodeBtn.get();
    if (live->IsNodeUnlocked(nodeSO)) {
        if (Image* image = buttonImage.get()) {
            image->color = Color(1, 1, 1, 1);
        }
        if (Animator* anim = animator()) {
            anim->setEnabled(true);
        }
        // The flag keeps repeated updates from stacking listeners, which would make one press
        // request the scene several times.
        if (nodeType == NodeType::UnlockType::Level && !startLevelAdded_ && button != nullptr) {
            addStartLevelAction();
        }
    } else if (live->CanUnlock(nodeSO)) {
        // CanUnlock ignores points, so a level that lacks only a point stays interactable and
        // looks unlockable; the press then fails and LockedReason tells the cost.
        if (button != nullptr) {
            button->setInteractable(true);
        }
        if (nodeType == NodeType::UnlockType::Level) {
            if (Image* image = buttonImage.get()) {
                image->color = kCanUnlockColor;
            }
        }
        if (Animator* anim = animator()) {
            anim->setEnabled(false);
        }
    } else if (button != nullptr) {
        button->setInteractable(false);
    }
}

void NodeSlot::addStartLevelAction() {
    Object* owner = owner_.get();
    Button* button = nodeBtn.get();
    // Returns before the flag is set, so a later UpdateVisual can try again.
    if (owner == nullptr || button == nullptr) {
        return;
    }
    startLevelAdded_ = true;
    // The listener captures copies instead of the slot, so it does not depend on the slot staying
    // alive or at the same address.
    const std::int32_t levelIndex = index;
    const NodeSO* node = nodeSO;
    World* world = &button->world();
    button->addListener(*owner, [world, levelIndex, node] {
        if (auto* prefs = world->service<PreferenceStore>()) {
            // Stored before the load is requested, so the number is in place for the scene that
            // opens.
            prefs->setInt("level", levelIndex);
        } else {
            world->log().error("NodeSlot: no preference store, the chosen level is not kept");
        }
        const SceneRef scene = node != nullptr ? node->GetScene() : SceneRef{};
        world->log().info(scene.name());
        // A node without a scene still stores the number, but nothing is loaded.
        if (!scene.empty()) {
            world->scenes().load(scene.name());
        }
    });
}

}  // namespace altar
