#pragma once

#include <cstdint>
#include <string>

#include "level/data/crafting_recipe_so.h"
#include "level/data/node_so.h"
#include "platform/content/template.h"

namespace altar {

// A data asset ("SO"): one level of the map, its scene, its content, its goal, its reward and its
// star scores.
class LevelNodeSO : public NodeSO {
  public:
    SceneRef sceneRef;                      // the scene that plays this level
    const Template* levelPrefab = nullptr;  // copied once when the level scene starts
    std::string date;
    const CraftingRecipeSO* recipeLevelGoal = nullptr;
    std::int32_t rewardCoin = 0;  // added to "igc_coin" when the reward is claimed
    std::int32_t Star1Score = 3;
    std::int32_t Star2Score = 6;
    std::int32_t Star3Score = 9;  // the level's full score

    template <class F>
    static void describe(F& f) {
        NodeSO::describe(f);
        f.field("sceneRef", &LevelNodeSO::sceneRef);
        f.field("levelPrefab", &LevelNodeSO::levelPrefab);
        f.field("date", &LevelNodeSO::date);
        f.field("recipeLevelGoal", &LevelNodeSO::recipeLevelGoal);
        f.field("rewardCoin", &LevelNodeSO::rewardCoin);
        f.field("Star1Score", &LevelNodeSO::Star1Score);
        f.field("Star2Score", &LevelNodeSO::Star2Score);
        f.field("Star3Score", &LevelNodeSO::Star3Score);
    }

    using NodeSO::GetExternalObject;

  protected:
    SceneRef RealGetExternalObject() const override { return sceneRef; }
};

}  // namespace altar
