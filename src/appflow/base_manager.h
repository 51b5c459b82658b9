#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "appflow/seasonal_content.h"
#include "platform/core/component.h"
#include "platform/events/event.h"
#include "platform/math/vec.h"

namespace altar {

class AudioClip;
struct LocalDateTime;

// The base of the scene managers. A plain one switches on the seasonal decorations of
// today in its start step; the main-scene and level-scene managers have start steps of
// their own.
class BaseManager : public Component {
  public:
    float volume = 1;  // volume of the sounds it plays
    std::vector<SeasonalContent> seasonalContents;
    Event<EmptyEventArgs, BaseManager> OnSkipLevel;

    template <class F>
    static void describe(F& f) {
        f.field("volume", &BaseManager::volume);
        f.field("seasonalContents", &BaseManager::seasonalContents);
        f.action("OnInitializeMethod", &BaseManager::OnInitializeMethod);
    }

    void onStart() override;

    // Raises OnSkipLevel when someone listens, and logs "called".
    virtual void OnInitializeMethod();
    // Plays the clip once at the position at `volume` x `volumeMultiplier`.
    void PlaySound(const AudioClip* clip, Vec3 position, float volumeMultiplier);

    // An ISO date ("2026-12-24") as year, month and day; nullopt for anything else (another
    // layout, a day the month does not have).
    static std::optional<LocalDateTime> ParseIsoDate(std::string_view text);

  protected:
    // Switches on the entries whose range holds today; an entry with an unreadable date stays
    // off, with a warning naming it.
    void StartSeasonalContents();
};

}  // namespace altar
