/*
 * Registers the popup components and their helpers with the type registry, one call per type.
 */
#include "level/popup_types.h"

#include "level/end_game_popup.h"
#include "level/finger_animation.h"
#include "level/level_intro_pop.h"
#include "level/level_pause_pop.h"
#include "level/level_win_pop.h"
#include "level/popup.h"
#include "level/sound_service.h"
#include "level/sprite_swapper.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerPopupTypes(TypeRegistry& types) {
    // The string is the name content uses for the type, so it has to stay the same even if the C++
    // class is renamed.
    types.addComponent<Popup>("Popup");
    types.addComponent<LevelIntroPop>("LevelIntroPop");
    types.addComponent<LevelPausePop>("LevelPausePop");
    types.addComponent<EndGamePopup>("EndGamePopup");
    types.addComponent<LevelWinPop>("LevelWinPop");
    types.addComponent<FingerAnimation>("FingerAnimation");
    types.addComponent<SpriteSwapper>("SpriteSwapper");
    types.addComponent<SoundService>("SoundService");
}

}  // namespace altar
