#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "level/data/crafting_recipe_so.h"
#include "level/data/level_node_so.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace altar {

// What the counters need from the level play controller, so they never include its header.
// The controller derives from it and adapts its own members:
//
//     class GrabGameScreen : public Component, public LevelController {
//         void onCreate() override { Instance = this; LevelController::Instance = this; ... }
//         void ToggleEndGame(std::int32_t star) override;  // its own operation
//         const LevelNodeSO* GetCurrentNodeSO() const override { return currentNodeSO; }
//         void AddOnRecipeLoadedListener(const Object& owner,
//                                        std::function<void(const CraftingRecipeSO*)> h) override {
//             OnRecipeLoaded.add(owner, [h](GrabGameScreen*, const OnRecipeEventArgs& a) {
//                 h(a.goalRecipeSO);
//             });
//         }
//     };
class LevelController {
  public:
    // The controller of the running level; empty once it is gone.
    static Handle<LevelController> Instance;

    virtual ~LevelController() = default;

    // Ends the level with `star` stars (0 to 3).
    virtual void ToggleEndGame(std::int32_t star) = 0;
    // What the player missed, said before a level ends without stars so its end can show it;
    // a controller that shows no reason may ignore it.
    virtual void SetEndReason(std::string reason) { static_cast<void>(reason); }
    // The level being played (its Star3Score is the scoring counter's full score); may be none.
    virtual const LevelNodeSO* GetCurrentNodeSO() const = 0;
    // Calls `handler` with the goal recipe each time the controller announces it; the
    // subscription is dropped when `owner` is destroyed.
    virtual void AddOnRecipeLoadedListener(
        const Object& owner, std::function<void(const CraftingRecipeSO* goalRecipeSO)> handler) = 0;
};

}  // namespace altar
