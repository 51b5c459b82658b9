/*
 * Runs the frame and carries objects and components from creation to release. A step advances the
 * clocks, runs starts, physics, updates and late updates, and leaves removals and scene switches
 * to endOfFrame. Destroying an object queues it, then markDestroyed runs its notifications, and a
 * graveyard holds the memory until the frame is over, so raw pointers further up the call stack
 * stay readable. Because notifications can change the lists and trees being walked, the walks rely
 * on indexes, copied handles and null holes.
 */
#include "platform/world/world.h"

#include <algorithm>

namespace altar {

namespace {
// With a fixed step of 0.02 s, 16 steps cover 0.32 s of scaled time in one frame.
constexpr int kMaxPhysicsStepsPerFrame = 16;
}

// The unnamed active scene gives createObject a place for parentless objects before any scene has
// been loaded.
World::World()
    : registry_(std::make_shared<ObjectRegistry>()),
      clock_(std::make_unique<SystemClock>()),
      scheduler_(time_),
      tweens_(time_),
      scenes_(*this),
      activeScene_(std::make_unique<Scene>("", -1)),
      persistentScene_(std::make_unique<Scene>("Persistent", -1)) {}

// Scenes go first, so onDisable and onDestroy still find the systems and services in place.
// previousScene_ is set only between beginSceneSwitch and finishSceneSwitch.
World::~World() {
    if (previousScene_) {
        destroyScene(*previousScene_);
    }
    destroyScene(*activeScene_);
    destroyScene(*persistentScene_);
    graveyardObjects_.clear();
    graveyardComponents_.clear();
    systems_.clear();
    services_.clear();
    // Popping from the back fixes the release order as last in, first out; clear() on a vector
    // does not promise one.
    while (!serviceOrder_.empty()) {
        serviceOrder_.pop_back();
    }
}

// ---- frame loop ---------------------------------------------------------------------------

void World::setTimeScale(float scale) {
    time_.timeScale = scale < 0 ? 0 : scale;
}

void World::step(float unscaledSeconds) {
    // Scaled and unscaled time share this clamped value, so a long stall is shortened in both and
    // a negative input counts as 0. With dt 0.1 and a time scale of 0.5, time grows by 0.05 and
    // unscaledTime by 0.1.
    const float dt = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime_);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;

    // Counting by index keeps the loop valid if a hook makes systems_ grow.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onInput(*this);
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onMainThreadWork(*this);
    }
    // Starts come before physics and updates, so a component started here has joined its lists in
    // time for this frame's onUpdate.
    runPendingStarts();
    runPhysicsSteps();
    dispatch(updates_, &Component::updateSlot_, [](Component* c) { c->onUpdate(); });
    scheduler_.tick();
    tweens_.tick();
    dispatch(lateUpdates_, &Component::lateSlot_, [](Component* c) { c->onLateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onAfterLateUpdate(*this);
    }
    endOfFrame();
}

void World::runPendingStarts() {
    ++pendingStarts_.iterating;
    // The count is fixed up front: a component that becomes pending during an onStart is appended
    // behind it and waits for the next frame. Raising iterating blocks compaction, which would
    // shift the positions still to be visited.
    const std::size_t count = pendingStarts_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pendingStarts_.items[i];
        // An earlier onStart in this loop may have disabled or destroyed this component, leaving a
        // hole.
        if (c == nullptr) {
            continue;
        }
        listRemove(pendingStarts_, *c, &Component::startSlot_);
        // Set before onStart, so a component that disables and re-enables itself there goes to the
        // update lists instead of being queued for a second start.
        c->started_ = true;
        c->onStart();
        // onStart may have stopped or destroyed the component. If it already rejoined the lists by
        // itself, listAdd ignores the repeat.
        if (c->running_ && !c->isDestroyed()) {
            if (c->hooks_ & kHookUpdate)
                listAdd(updates_, *c, &Component::updateSlot_);
            if (c->hooks_ & kHookLateUpdate)
                listAdd(lateUpdates_, *c, &Component::lateSlot_);
            if (c->hooks_ & kHookPhysicsStep)
                listAdd(physicsSteps_, *c, &Component::physicsSlot_);
        }
    }
    --pendingStarts_.iterating;
    listCompact(pendingStarts_, &Component::startSlot_);
}

void World::runPhysicsSteps() {
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s in the
    // accumulator for the next frame.
    while (physicsAccumulator_ >= time_.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++steps;
        dispatch(physicsSteps_, &Component::physicsSlot_, [](Component* c) { c->onPhysicsStep(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->onPhysicsStep(*this, time_.fixedDeltaTime);
        }
    }
    if (steps == kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ = 0;  // too far behind: drop the rest rather than spiral
    }
}

void World::endOfFrame() {
    // Delayed destroys count scaled time, so a time scale of 0 holds them.
    for (auto& d : delayedDestroys_) {
        // The frame that queued the destroy does not count towards its delay. A delay of 0.1 s
        // asked for in frame 10, at 0.05 s a frame, is used up at the end of frame 12.
        if (!d.target || d.queuedFrame >= time_.frameCount) {
            continue;
        }
        d.remaining -= time_.deltaTime;
        if (d.remaining <= kTimeTolerance) {
            // This only queues the target; the first drain below removes it in the same frame.
            destroy(*d.target);
        }
    }
    // Entries whose target is already gone or queued by another call are dropped as well. The
    // empty-handle test must come first because the last test dereferences the target.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) {
        return !d.target || d.remaining <= kTimeTolerance || d.target->destroyQueued_;
    });

    auto drainDestroys = [this] {
        // Destruction notifications may queue further destroys; run until none are left.
        for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
            // The queue is moved out so that destroys requested by notifications land in a fresh
            // one and do not disturb this loop. After 64 rounds the remainder waits for the next
            // drain. A handle can be empty here when its object already died along with a parent.
            auto queue = std::move(destroyQueue_);
            destroyQueue_.clear();
            for (auto& h : queue) {
                if (Object* o = h.get()) {
                    destroyNow(*o);
                }
            }
        }
    };
    // Draining before the switch lets these notifications run while the old scene is still the
    // active one.
    drainDestroys();
    scenes_.endOfFrame();
    drainDestroys();  // objects that removed themselves in a new scene's creation steps

    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onRender(*this);
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onFrameEnd(*this);
    }
    // Memory is released only here, after the render and frame-end hooks, and not at the moment of
    // destruction.
    graveyardObjects_.clear();
    graveyardComponents_.clear();
}

// ---- update lists -------------------------------------------------------------------------

void World::listAdd(UpdateList& list, Component& c, std::int32_t Component::*slot) {
    // A slot is the component's position in one list, and -1 means it is absent, so adding twice
    // has no effect. The member pointer selects which list's slot is meant.
    if (c.*slot >= 0) {
        return;
    }
    c.*slot = static_cast<std::int32_t>(list.items.size());
    list.items.push_back(&c);
}

void World::listRemove(UpdateList& list, Component& c, std::int32_t Component::*slot) {
    if (c.*slot < 0) {
        return;
    }
    // Leaving a hole keeps the other components' slots and the position of a running loop correct.
    list.items[static_cast<std::size_t>(c.*slot)] = nullptr;
    c.*slot = -1;
    ++list.holes;
    // Compaction waits until more than half the entries are holes: in a list of 10, the sixth hole
    // triggers it. During iteration it is left to whoever ends the loop.
    if (list.iterating == 0 && list.holes * 2 > list.items.size()) {
        listCompact(list, slot);
    }
}

void World::listCompact(UpdateList& list, std::int32_t Component::*slot) {
    if (list.holes == 0 || list.iterating > 0) {
        return;
    }
    // Survivors keep their relative order, and so their call order. The write position j never
    // passes the read position, so nothing unread is overwritten.
    std::size_t j = 0;
    for (Component* c : list.items) {
        if (c != nullptr) {
            c->*slot = static_cast<std::int32_t>(j);
            list.items[j++] = c;
        }
    }
    list.items.resize(j);
    list.holes = 0;
}

// ---- objects ------------------------------------------------------------------------------

void World::bind(Object& object) {
    object.world_ = this;
    object.host_ = this;
    object.id_ = registry_->add(&object);
}

void World::unbind(Object& object) {
    registry_->remove(object.id_);
    object.destroyed_ = true;
}

// A child takes its parent's scene and active state. A parentless object goes to the active scene,
// which during a switch is already the new one.
SceneObject& World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& object = *owned;
    bind(object);
    if (parent != nullptr) {
        SceneObject& p = parent->object();
        object.parent_ = &p;
        object.scene_ = p.scene_;
        object.activeInHierarchy_ = p.activeInHierarchy_;
        p.children_.push_back(std::move(owned));
        if (p.isDestroyed()) {
            markDestroyed(object);  // a child of a dying parent dies with it
        }
    } else {
        object.scene_ = activeScene_.get();
        activeScene_->roots_.push_back(std::move(owned));
    }
    return object;
}

void World::attach(SceneObject& object, Component& component, std::uint8_t hooks) {
    bind(component);
    component.object_ = &object;
    component.hooks_ = hooks;
    component.sequence_ = nextSequence_++;
    // typeid on the reference yields the concrete class, provided the component is fully
    // constructed. markDestroyed repeats this lookup to find the same bucket.
    TypeBucket& bucket = typeIndex_[std::type_index(typeid(component))];
    component.typeSlot_ = static_cast<std::int32_t>(bucket.items.size());
    bucket.items.push_back(&component);
    // A component added to a dying object is marked destroyed without ever being created, so it
    // gets no onDestroy either.
    if (object.isDestroyed()) {
        markDestroyed(component);
        return;
    }
    // Creation is put off while a scene is being built or the object is inactive; createTree or
    // propagateActive catches up later.
    if (!building() && object.activeInHierarchy_ && !object.destroyQueued_) {
        createComponent(component);
    }
}

void World::createComponent(Component& c) {
    if (c.created_ || c.isDestroyed() || c.destroyQueued_) {
        return;
    }
    // Set before onCreate so that re-entry cannot create the component twice. enabled_ is not
    // consulted here: a disabled component still gets onCreate, but not onEnable.
    c.created_ = true;
    c.onCreate();
    if (!c.isDestroyed()) {
        refreshRunning(c);
    }
}

// Brings running_ in line with the enabled flag and the hierarchy, and notifies only on a real
// change. The flag and lists are updated before onEnable or onDisable, so a callback that toggles
// the component again starts from a consistent state.
void World::refreshRunning(Component& c) {
    const bool shouldRun =
        c.created_ && !c.isDestroyed() && c.enabled_ && c.object_->activeInHierarchy_;
    if (shouldRun == c.running_) {
        return;
    }
    c.running_ = shouldRun;
    if (shouldRun) {
        // The first run passes through the pending starts; a component that has already started
        // returns straight to its update lists.
        if (c.started_) {
            if (c.hooks_ & kHookUpdate)
                listAdd(updates_, c, &Component::updateSlot_);
            if (c.hooks_ & kHookLateUpdate)
                listAdd(lateUpdates_, c, &Component::lateSlot_);
            if (c.hooks_ & kHookPhysicsStep)
                listAdd(physicsSteps_, c, &Component::physicsSlot_);
        } else {
            listAdd(pendingStarts_, c, &Component::startSlot_);
        }
        c.onEnable();
    } else {
        listRemove(updates_, c, &Component::updateSlot_);
        listRemove(lateUpdates_, c, &Component::lateSlot_);
        listRemove(physicsSteps_, c, &Component::physicsSlot_);
        listRemove(pendingStarts_, c, &Component::startSlot_);
        c.onDisable();
    }
}

void World::onEnabledChanged(Component& component) {
    // Before creation the flag alone is enough, because createComponent ends by reading it through
    // refreshRunning.
    if (component.created_) {
        refreshRunning(component);
    }
}

// Creates a parent's components before those of its children. Components added along the way are
// normally created by attach itself, and the created_ check then skips them.
void World::createTree(SceneObject& root) {
    if (building() || root.isDestroyed() || root.destroyQueued_ || !root.activeInHierarchy_) {
        return;
    }
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (!c.created_) {
            createComponent(c);
        }
        // A creation step may switch its own object off or remove it: then the rest waits.
        if (root.isDestroyed() || root.destroyQueued_ || !root.activeInHierarchy_) {
            return;
        }
    }
    // Creation steps may destroy or move children, so the walk uses handles to a copy of the list
    // and skips a child that now has another parent.
    std::vector<Handle<SceneObject>> children;
    children.reserve(root.children_.size());
    for (const auto& child : root.children_) {
        children.emplace_back(child.get());
    }
    for (const auto& h : children) {
        SceneObject* child = h.get();
        if (child != nullptr && child->parent_ == &root) {
            createTree(*child);
        }
        if (root.isDestroyed() || root.destroyQueued_ || !root.activeInHierarchy_) {
            return;
        }
    }
}

void World::onActiveChanged(SceneObject& object) {
    // A root counts as having an active parent.
    propagateActive(object, object.parent_ == nullptr || object.parent_->activeInHierarchy_);
}

void World::propagateActive(SceneObject& object, bool parentActive) {
    const bool nowActive = parentActive && object.activeSelf_;
    // If this object's effective state stays the same, nothing below it can change either.
    // Switching on a child under an inactive parent therefore ends here.
    if (nowActive == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = nowActive;
    // During a build only the flags are passed down; createTree acts on them once the build has
    // ended.
    if (!building()) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            // An object that was inactive from the start gets its onCreate calls at its first
            // activation.
            if (nowActive && !c.created_) {
                if (!object.destroyQueued_) {
                    createComponent(c);
                }
            } else {
                refreshRunning(c);
            }
            if (object.activeInHierarchy_ != nowActive || object.isDestroyed()) {
                return;  // a notification changed it again and has handled the rest
            }
        }
    }
    std::vector<Handle<SceneObject>> children;
    children.reserve(object.children_.size());
    for (const auto& child : object.children_) {
        children.emplace_back(child.get());
    }
    for (const auto& h : children) {
        // A child moved elsewhere by a notification is skipped, since setParent has already worked
        // out its active state.
        if (SceneObject* child = h.get(); child != nullptr && child->parent_ == &object) {
            propagateActive(*child, nowActive);
        }
        if (object.activeInHierarchy_ != nowActive || object.isDestroyed()) {
            return;
        }
    }
}

std::vector<std::unique_ptr<SceneObject>>& World::siblingsOf(SceneObject& object) {
    return object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
}

// Moves ownership into the given list, so erasing the empty entry does not free the object. If the
// object is not found nothing is appended, which callers detect by an empty list. parent_ is left
// for the caller to update.
void World::detach(SceneObject& object, std::vector<std::unique_ptr<SceneObject>>& into) {
    auto& siblings = siblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) {
        return;
    }
    into.push_back(std::move(*it));
    siblings.erase(it);
}

namespace {
// Applies the callable to the object and then to its descendants. The callers' lambdas do the
// write to scene_ because, being written inside World's members, they share World's access rights.
void setSceneOfTree(SceneObject& object, Scene* scene, auto& self) {
    self(object, scene);
    for (const auto& child : object.children()) {
        setSceneOfTree(*child, scene, self);
    }
}
}  // namespace

void World::setParent(SceneObject& object, SceneObject* parent, bool keepWorldPlacement) {
    if (object.isDestroyed() || parent == object.parent_) {
        return;
    }
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == &object) {
            log_.error("Cannot parent '" + object.name() + "' under its own descendant");
            return;
        }
    }
    // Read before the move, while these values still derive from the old parent.
    const Vec3 worldPosition = object.transform_.position();
    const Quat worldRotation = object.transform_.rotation();
    const Vec3 worldScale = object.transform_.lossyScale();

    std::vector<std::unique_ptr<SceneObject>> moved;
    detach(object, moved);
    if (moved.empty()) {
        return;
    }
    // An object that becomes a root stays in the scene it was in, which need not be the active
    // one.
    Scene* scene = parent != nullptr ? parent->scene_ : object.scene_;
    object.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(moved.front()));
    } else {
        scene->roots_.push_back(std::move(moved.front()));
    }
    auto assign = [](SceneObject& o, Scene* s) { o.scene_ = s; };
    setSceneOfTree(object, scene, assign);

    if (keepWorldPlacement) {
        Transform& t = object.transform_;
        if (parent != nullptr) {
            const Transform& pt = parent->transform_;
            t.setLocalPosition(pt.inverseTransformPoint(worldPosition));
            t.setLocalRotation(pt.rotation().inverse() * worldRotation);
            // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A zero parent
            // axis gives 0 in place of a division by zero.
            const Vec3 ps = pt.lossyScale();
            t.setLocalScale({ps.x == 0 ? 0 : worldScale.x / ps.x,
                             ps.y == 0 ? 0 : worldScale.y / ps.y,
                             ps.z == 0 ? 0 : worldScale.z / ps.z});
        } else {
            t.setLocalPosition(worldPosition);
            t.setLocalRotation(worldRotation);
            t.setLocalScale(worldScale);
        }
    }
    // Done last, since the callbacks it can trigger should see the finished hierarchy, scene and
    // placement.
    propagateActive(object, parent == nullptr || parent->activeInHierarchy_);
}

void World::setSiblingIndex(SceneObject& object, int index) {
    auto& siblings = siblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) {
        return;
    }
    auto owned = std::move(*it);
    siblings.erase(it);
    // The position is counted after the object has been taken out: moving A to 2 in A, B, C, D
    // gives B, C, A, D. Negative values mean first, too large ones last.
    const std::size_t at =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

void World::keepAcrossScenes(SceneObject& object) {
    // The whole tree moves, because a child is owned by its parent and shares its scene.
    SceneObject* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    if (root->scene_ == persistentScene_.get() || root->isDestroyed()) {
        return;
    }
    std::vector<std::unique_ptr<SceneObject>> moved;
    detach(*root, moved);
    if (moved.empty()) {
        return;
    }
    persistentScene_->roots_.push_back(std::move(moved.front()));
    auto assign = [this](SceneObject& o, Scene*) { o.scene_ = persistentScene_.get(); };
    setSceneOfTree(*root, persistentScene_.get(), assign);
}

void World::destroy(Object& target, float delaySeconds) {
    if (target.isDestroyed() || target.destroyQueued_) {
        return;
    }
    // A delayed request does not set destroyQueued_, so a later immediate destroy can still
    // overtake it.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Handle<Object>(&target), delaySeconds, time_.frameCount});
        return;
    }
    // Until the queue is drained the object stays in place, but the flag already keeps further
    // components from being created.
    target.destroyQueued_ = true;
    destroyQueue_.emplace_back(&target);
}

void World::destroyNow(Object& target) {
    if (target.isDestroyed()) {
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        // Notifications run while the object still hangs in the tree; only afterwards does
        // ownership pass to the graveyard.
        markDestroyed(*object);
        detach(*object, graveyardObjects_);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        markDestroyed(*component);
        auto& list = component->object_->components_;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& p) { return p.get() == component; });
        if (it != list.end()) {
            graveyardComponents_.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

void World::markDestroyed(Component& c) {
    if (c.isDestroyed()) {
        return;
    }
    c.destroyed_ = true;  // guards against re-entry from the notifications below
    listRemove(pendingStarts_, c, &Component::startSlot_);
    // onDisable goes only to a running component and onDestroy only to a created one, in that
    // order.
    if (c.running_) {
        c.running_ = false;
        listRemove(updates_, c, &Component::updateSlot_);
        listRemove(lateUpdates_, c, &Component::lateSlot_);
        listRemove(physicsSteps_, c, &Component::physicsSlot_);
        c.onDisable();
    }
    if (c.created_) {
        c.onDestroy();
    }
    auto it = typeIndex_.find(std::type_index(typeid(c)));
    if (it != typeIndex_.end() && c.typeSlot_ >= 0) {
        TypeBucket& bucket = it->second;
        bucket.items[static_cast<std::size_t>(c.typeSlot_)] = nullptr;
        c.typeSlot_ = -1;
        // The same more-than-half rule as in listRemove: with 3 entries, the second hole compacts
        // the bucket and renumbers the slots.
        if (++bucket.holes * 2 > bucket.items.size()) {
            std::size_t j = 0;
            for (Component* item : bucket.items) {
                if (item != nullptr) {
                    item->typeSlot_ = static_cast<std::int32_t>(j);
                    bucket.items[j++] = item;
                }
            }
            bucket.items.resize(j);
            bucket.holes = 0;
        }
    }
    // Removed last, so the id is still registered during onDisable and onDestroy.
    registry_->remove(c.id_);
}

void World::markDestroyed(SceneObject& object) {
    if (object.isDestroyed()) {
        return;
    }
    // Set before the notifications: a child or component they add to this object is then marked
    // destroyed on arrival.
    object.destroyed_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        markDestroyed(*object.components_[i]);
    }
    std::vector<SceneObject*> children;
    for (const auto& child : object.children_) {
        children.push_back(child.get());
    }
    for (SceneObject* child : children) {
        markDestroyed(*child);
    }
    registry_->remove(object.id_);
}

void World::destroyScene(Scene& scene) {
    // Notifications may change the scene's root list, so the marking loop runs over a copy.
    std::vector<SceneObject*> roots;
    for (const auto& root : scene.roots_) {
        roots.push_back(root.get());
    }
    for (SceneObject* root : roots) {
        markDestroyed(*root);
    }
    for (auto& root : scene.roots_) {
        graveyardObjects_.push_back(std::move(root));
    }
    scene.roots_.clear();
}

// ---- scenes -------------------------------------------------------------------------------

Scene* World::beginSceneSwitch(std::string name, int buildIndex) {
    // The old scene is set aside intact so that a failed build can restore it. The new one becomes
    // active at once, which sends the builder's root objects into it.
    previousScene_ = std::move(activeScene_);
    activeScene_ = std::make_unique<Scene>(std::move(name), buildIndex);
    beginBuild();
    return activeScene_.get();
}

bool World::finishSceneSwitch(bool built) {
    // Must come before createTree, which does nothing while a build is open.
    endBuild();
    if (!built) {
        destroyScene(*activeScene_);  // nothing was created yet, so no notifications run
        activeScene_ = std::move(previousScene_);
        return false;
    }
    // The old scene's onDestroy calls finish before the new scene's first onCreate, though the new
    // scene is already the active one. Objects in the persistent scene are untouched.
    destroyScene(*previousScene_);
    previousScene_.reset();
    // Handles, because one root's creation steps may destroy another.
    std::vector<Handle<SceneObject>> roots;
    for (const auto& root : activeScene_->roots_) {
        roots.emplace_back(root.get());
    }
    for (const auto& h : roots) {
        if (SceneObject* root = h.get()) {
            createTree(*root);
        }
    }
    return true;
}

void World::notifySceneLoaded() {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onSceneLoaded(*this);
    }
}

SceneObject* World::findObject(std::string_view path) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    // "/Level/Door/Handle" splits into the root name "Level" and the remainder "Door/Handle".
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // The active scene wins over the persistent one. Roots may share a name, so a failed search
    // below one moves on to the next.
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (const auto& root : scene->roots_) {
            if (root->name() == first) {
                if (SceneObject* found = root->find(rest)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace altar
