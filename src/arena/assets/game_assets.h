#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/material.h"

namespace altar {

// The arena's table of shared assets, placed once in a scene and reached through `Instance`
// (the last one created). Doors take their colours from it.
class GameAssets : public Component {
  public:
    static Handle<GameAssets> Instance;

    const Material* m_DoorRed = nullptr;
    const Material* m_DoorGreen = nullptr;
    const Material* m_DoorBlue = nullptr;
    const Material* m_DoorKeyHoleRed = nullptr;
    const Material* m_DoorKeyHoleGreen = nullptr;
    const Material* m_DoorKeyHoleBlue = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("m_DoorRed", &GameAssets::m_DoorRed);
        f.field("m_DoorGreen", &GameAssets::m_DoorGreen);
        f.field("m_DoorBlue", &GameAssets::m_DoorBlue);
        f.field("m_DoorKeyHoleRed", &GameAssets::m_DoorKeyHoleRed);
        f.field("m_DoorKeyHoleGreen", &GameAssets::m_DoorKeyHoleGreen);
        f.field("m_DoorKeyHoleBlue", &GameAssets::m_DoorKeyHoleBlue);
    }

    void onCreate() override { Instance = this; }
};

}  // namespace altar
