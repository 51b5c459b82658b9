/*
 * Holds the arena's shared materials, templates, sprites, sounds and layer numbers in one
 * component that other code reads through a static handle. The describe functions list the fields
 * by name, and onCreate then publishes the table. Code such as AimingShoot fetches the handle at
 * each use and has to cope with an empty one, since nothing is published before a table is
 * created.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/content/sprite.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/material.h"

namespace altar {

// A named sound of the arena ("BodyHit_1", "Rifle_Fire", ...) and its clip.
struct SoundAudioClip {
    // The sound is identified by text, so a lookup must use exactly the same spelling.
    std::string sound;
    const AudioClip* audioClip = nullptr;
    template <class F>
    static void describe(F& f) {
        f.field("sound", &SoundAudioClip::sound);
        f.field("audioClip", &SoundAudioClip::audioClip);
    }
};

// The arena's table of shared assets, placed once in a scene and reached through `Instance`
// (the last one created). Doors take their colours from it; enemies, shots and pickups their
// templates, layers, icons and materials.
class GameAssets : public Component {
  public:
    // Empty until the first onCreate; readers should test get() for null, as AimingShoot does
    // before it casts its lines.
    static Handle<GameAssets> Instance;

    // The asset pointers start as null and are never deleted by this class, so it does not own
    // what they point to.
    const Material* m_DoorRed = nullptr;
    const Material* m_DoorGreen = nullptr;
    const Material* m_DoorBlue = nullptr;
    const Material* m_DoorKeyHoleRed = nullptr;
    const Material* m_DoorKeyHoleGreen = nullptr;
    const Material* m_DoorKeyHoleBlue = nullptr;

    // Layers of the 2D arena.
    int ignoreRaycastLayer = 2;
    // AimingShoot passes the player, enemy, shield and ignoreRaycast layers to its ray cast.
    // wallLayer and doorLayer are left out of that list, and walls are what stop its lines.
    int playerLayer = 8;
    int enemyLayer = 9;
    int wallLayer = 10;
    int doorLayer = 11;
    int shieldLayer = 12;

    const Template* pfEnemy = nullptr;
    const Template* pfEnemyCharger = nullptr;
    const Template* pfEnemyArcher = nullptr;
    const Template* pfEnemyFlyingBody = nullptr;
    const Template* pfEnemyShuriken = nullptr;
    const Template* pfPickupHealth = nullptr;

    const Sprite* s_White = nullptr;  // a plain square the bars are drawn with
    const Sprite* s_PistolIcon = nullptr;
    const Sprite* s_ShotgunIcon = nullptr;
    const Sprite* s_RifleIcon = nullptr;
    const Sprite* s_ShieldTransformerDestroyed = nullptr;

    const Material* m_SpritesDefault = nullptr;
    const Material* m_PlayerWinOutline = nullptr;
    // AimingShoot puts this on both aim lines outside the dodge window and m_LineRed inside it; if
    // the chosen one is null, the lines keep their present material.
    const Material* m_LineYellow = nullptr;
    const Material* m_LineRed = nullptr;

    // Entries are plain pairs; this class checks neither for repeated names nor for null clips.
    std::vector<SoundAudioClip> soundAudioClipArray;

    template <class F>
    static void describe(F& f) {
        // Each data member above has a line here under its own name; a new one needs both the
        // member and its line.
        f.field("m_DoorRed", &GameAssets::m_DoorRed);
        f.field("m_DoorGreen", &GameAssets::m_DoorGreen);
        f.field("m_DoorBlue", &GameAssets::m_DoorBlue);
        f.field("m_DoorKeyHoleRed", &GameAssets::m_DoorKeyHoleRed);
        f.field("m_DoorKeyHoleGreen", &GameAssets::m_DoorKeyHoleGreen);
        f.field("m_DoorKeyHoleBlue", &GameAssets::m_DoorKeyHoleBlue);
        f.field("ignoreRaycastLayer", &GameAssets::ignoreRaycastLayer);
        f.field("playerLayer", &GameAssets::playerLayer);
        f.field("enemyLayer", &GameAssets::enemyLayer);
        f.field("wallLayer", &GameAssets::wallLayer);
        f.field("doorLayer", &GameAssets::doorLayer);
        f.field("shieldLayer", &GameAssets::shieldLayer);
        f.field("pfEnemy", &GameAssets::pfEnemy);
        f.field("pfEnemyCharger", &GameAssets::pfEnemyCharger);
        f.field("pfEnemyArcher", &GameAssets::pfEnemyArcher);
        f.field("pfEnemyFlyingBody", &GameAssets::pfEnemyFlyingBody);
        f.field("pfEnemyShuriken", &GameAssets::pfEnemyShuriken);
        f.field("pfPickupHealth", &GameAssets::pfPickupHealth);
        f.field("s_White", &GameAssets::s_White);
        f.field("s_PistolIcon", &GameAssets::s_PistolIcon);
        f.field("s_ShotgunIcon", &GameAssets::s_ShotgunIcon);
        f.field("s_RifleIcon", &GameAssets::s_RifleIcon);
        f.field("s_ShieldTransformerDestroyed", &GameAssets::s_ShieldTransformerDestroyed);
        f.field("m_SpritesDefault", &GameAssets::m_SpritesDefault);
        f.field("m_PlayerWinOutline", &GameAssets::m_PlayerWinOutline);
        f.field("m_LineYellow", &GameAssets::m_LineYellow);
        f.field("m_LineRed", &GameAssets::m_LineRed);
        f.field("soundAudioClipArray", &GameAssets::soundAudioClipArray);
    }

    // Assigned without a check, so a later table replaces an earlier one, whereas MainManager
    // keeps the first.
    void onCreate() override { Instance = this; }
};

}  // namespace altar
