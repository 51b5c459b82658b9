#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_host.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/time/clock.h"
#include "platform/time/frame_time.h"
#include "platform/time/scheduler.h"
#include "platform/time/tweens.h"
#include "platform/world/frame_system.h"
#include "platform/world/scene_manager.h"

namespace altar {

// The running game: every loaded scene with its objects, the frame loop that drives their
// components, game time, and the platform services (a service locator keyed by type).
//
// One frame, in order (see docs/ARCHITECTURE.md):
//   1. input            systems read the window or the script
//   2. main-thread work systems deliver finished web requests and queued callbacks
//   3. pending starts   onStart of components created or enabled since the last frame
//   4. physics steps    0..n fixed steps on scaled time: onPhysicsStep, then the simulation
//   5. updates          onUpdate
//   6. timers           one-shot and repeating timers, routines, tweens
//   7. late updates     onLateUpdate, then systems (the camera rig)
//   8. end of frame     due destroys, the scene switch, rendering, screen capture
class World final : public SceneHost {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- frame loop -------------------------------------------------------------------
    // Runs one frame that lasted `unscaledSeconds` of real (or fixed-step) time.
    void step(float unscaledSeconds);
    const FrameTime& time() const override { return time_; }
    void setTimeScale(float scale);
    // Frames longer than this are cut to it, so a stall does not jump the game ahead.
    void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    Log& log() override { return log_; }
    Random& random() { return random_; }
    Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    SceneManager& scenes() { return scenes_; }

    // ---- objects ----------------------------------------------------------------------
    // A new active object, last child of `parent`, or a root of the active scene.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of this frame, or after `delaySeconds` of scaled game time.
    // Destroying what is already destroyed or queued is harmless.
    void destroy(Object& target, float delaySeconds = 0);
    // Destroys at once: notifications run and handles empty now; memory is released at the
    // end of the frame so the caller's own frame stays valid.
    void destroyNow(Object& target);
    // Moves a root object (or the root of the given object) into the scene that outlives
    // scene loads.
    void keepAcrossScenes(SceneObject& object);

    // Runs the creation steps of a freshly built tree (parent before children), unless the
    // tree is being built as part of a scene or a copy, which run theirs when complete.
    void createTree(SceneObject& root);
    // While a build is open, creation steps wait; the outermost close runs them.
    void beginBuild() { ++buildDepth_; }
    void endBuild() { --buildDepth_; }
    bool building() const { return buildDepth_ > 0; }

    // Root objects of the active scene, then of the scene that outlives loads; "A/B/C".
    SceneObject* findObject(std::string_view path) const;
    Scene& activeScene() const { return *activeScene_; }
    Scene& persistentScene() const { return *persistentScene_; }

    // All components of a type (or base type, or interface) in every loaded scene, in
    // creation order. Cost follows the number of matching components, not of all objects.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        std::vector<const std::vector<Component*>*> buckets;
        for (const auto& [type, bucket] : typeIndex_) {
            const Component* sample = firstLive(bucket.items);
            if (sample != nullptr && dynamic_cast<const T*>(sample) != nullptr) {
                buckets.push_back(&bucket.items);
            }
        }
        std::vector<Component*> found;
        for (const auto* items : buckets) {
            for (Component* c : *items) {
                if (c != nullptr && (includeInactive || c->object_->activeInHierarchy_)) {
                    found.push_back(c);
                }
            }
        }
        if (buckets.size() > 1) {
            std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
                return a->sequence_ < b->sequence_;
            });
        }
        out.reserve(found.size());
        for (Component* c : found) {
            out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }
    // Calls visit(T&) for each component findAll would list, in the same order, without
    // building a list. `visit` must not add or remove components.
    template <class T, class Visit>
    void forEach(Visit&& visit, bool includeInactive = false) const {
        // The matching types' lists, merged by creation order; a few types at most match,
        // and more than fit here fall back to findAll.
        constexpr std::size_t kMerged = 8;
        const std::vector<Component*>* lists[kMerged];
        std::size_t next[kMerged] = {};
        std::size_t count = 0;
        for (const auto& [type, bucket] : typeIndex_) {
            const Component* sample = firstLive(bucket.items);
            if (sample == nullptr || dynamic_cast<const T*>(sample) == nullptr) {
                continue;
            }
            if (count == kMerged) {
                for (T* c : findAll<T>(includeInactive)) {
                    visit(*c);
                }
                return;
            }
            lists[count++] = &bucket.items;
        }
        auto usable = [includeInactive](const Component* c) {
            return c != nullptr && (includeInactive || c->object_->activeInHierarchy_);
        };
        for (;;) {
            Component* first = nullptr;
            std::size_t from = 0;
            for (std::size_t k = 0; k < count; ++k) {
                const auto& items = *lists[k];
                while (next[k] < items.size() && !usable(items[next[k]])) {
                    ++next[k];
                }
                if (next[k] < items.size() &&
                    (first == nullptr || items[next[k]]->sequence_ < first->sequence_)) {
                    first = items[next[k]];
                    from = k;
                }
            }
            if (first == nullptr) {
                return;
            }
            ++next[from];
            if constexpr (std::is_base_of_v<Component, T>) {
                visit(*static_cast<T*>(first));
            } else {
                visit(*dynamic_cast<T*>(first));
            }
        }
    }
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        auto all = findAll<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // ---- services ---------------------------------------------------------------------
    template <class T, class... Args>
    T& addService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_[std::type_index(typeid(T))] = service.get();
        if constexpr (std::is_base_of_v<FrameSystem, T>) {
            systems_.push_back(&ref);
        }
        serviceOrder_.push_back(std::move(service));
        return ref;
    }
    // Makes a service that is already added reachable under an interface it implements too
    // (the renderer as the game's ScreenCapture).
    template <class Interface, class T>
    void exposeService(T& service) {
        services_[std::type_index(typeid(Interface))] = static_cast<Interface*>(&service);
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- the object layer's calls (SceneHost) and the scene manager's -------------------------
    void attach(SceneObject& object, Component& component, std::uint8_t hooks) override;
    void onEnabledChanged(Component& component) override;
    void onActiveChanged(SceneObject& object) override;
    void setParent(SceneObject& object, SceneObject* parent, bool keepWorldPlacement) override;
    void setSiblingIndex(SceneObject& object, int index) override;
    // The scene manager's switch: a new empty scene becomes active while its builder runs;
    // finishing with `built` destroys the old scene and runs the new one's creation steps,
    // without it the new scene is discarded and the old one stays.
    Scene* beginSceneSwitch(std::string name, int buildIndex);
    bool finishSceneSwitch(bool built);
    void notifySceneLoaded();
    const std::shared_ptr<ObjectRegistry>& registry() const override { return registry_; }

  private:
    struct UpdateList {
        std::vector<Component*> items;
        std::size_t holes = 0;
        int iterating = 0;
    };
    struct TypeBucket {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    struct DelayedDestroy {
        Handle<Object> target;
        float remaining;
        std::int64_t queuedFrame;
    };

    static const Component* firstLive(const std::vector<Component*>& items) {
        for (const Component* c : items) {
            if (c != nullptr) {
                return c;
            }
        }
        return nullptr;
    }

    void bind(Object& object);
    void unbind(Object& object);
    void listAdd(UpdateList& list, Component& c, std::int32_t Component::*slot);
    void listRemove(UpdateList& list, Component& c, std::int32_t Component::*slot);
    void listCompact(UpdateList& list, std::int32_t Component::*slot);
    template <class Call>
    void dispatch(UpdateList& list, std::int32_t Component::*slot, Call call) {
        ++list.iterating;
        const std::size_t count = list.items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* c = list.items[i]) {
                call(c);
            }
        }
        --list.iterating;
        listCompact(list, slot);
    }

    void createComponent(Component& c);
    void refreshRunning(Component& c);
    void propagateActive(SceneObject& object, bool parentActive);
    void runPendingStarts();
    void runPhysicsSteps();
    void endOfFrame();
    void markDestroyed(SceneObject& object);
    void markDestroyed(Component& component);
    void detach(SceneObject& object, std::vector<std::unique_ptr<SceneObject>>& into);
    std::vector<std::unique_ptr<SceneObject>>& siblingsOf(SceneObject& object);
    void destroyScene(Scene& scene);

    std::shared_ptr<ObjectRegistry> registry_;
    FrameTime time_;
    float maximumDeltaTime_ = 0.25f;
    float physicsAccumulator_ = 0;
    Log log_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    Scheduler scheduler_;
    Tweens tweens_;
    SceneManager scenes_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> previousScene_;  // kept while a new scene is being built
    int buildDepth_ = 0;
    std::uint64_t nextSequence_ = 1;

    UpdateList updates_;
    UpdateList lateUpdates_;
    UpdateList physicsSteps_;
    UpdateList pendingStarts_;
    std::unordered_map<std::type_index, TypeBucket> typeIndex_;

    std::vector<Handle<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    // Destroyed but not yet freed (destroyNow keeps memory until the end of the frame).
    std::vector<std::unique_ptr<SceneObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;

    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::unique_ptr<ServiceBase>> serviceOrder_;
    std::vector<FrameSystem*> systems_;
};

}  // namespace altar
