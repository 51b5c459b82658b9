/*
 * Gives a transformer its health, its bar and its visible end. Damage feeds the health system,
 * whose events drive the rest: a health change resizes the bar, while death swaps sprite and
 * material, hides the bar and raises OnDestroyed. The object is not destroyed here, so it can go
 * on showing the destroyed sprite.
 */
#include "arena/setup/shield_field_transformer.h"

#include "arena/assets/game_assets.h"
#include "arena/kit/world_bar.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/world/world.h"

namespace altar {

void ShieldFieldTransformer::onCreate() {
    spriteRenderer = object().getComponentInChildren<SpriteRenderer>(true);
    healthSystem = std::make_unique<HealthSystem>(kHealth);
    WorldBar::Style style;
    style.offset = {0, 1, 0};
    style.size = {12, 1.5f};
    healthBar = &WorldBar::Create(world(), transform(), style);
    healthSystem->OnHealthChanged.add(*this, [this](HealthSystem* h, const EmptyEventArgs&) {
        if (WorldBar* bar = healthBar.get()) {
            bar->SetSize(h->GetHealthNormalized());
        }
    });
    healthSystem->OnDead.add(*this, [this](HealthSystem*, const EmptyEventArgs&) {
        if (const GameAssets* assets = GameAssets::Instance.get()) {
            if (SpriteRenderer* r = spriteRenderer.get()) {
                r->sprite = assets->s_ShieldTransformerDestroyed;
                r->sharedMaterial = assets->m_SpritesDefault;
            }
        }
        if (WorldBar* bar = healthBar.get()) {
            bar->Hide();
        }
        OnDestroyed.raise(this);
    });
}

void ShieldFieldTransformer::Damage(KrovPlayer*, float damageMultiplier) {
    // Drops hits that come after death, and also those before onCreate has made the health system.
    if (!IsAlive()) {
        return;
    }
    // A multiplier of 1.5 passes 15 to roundedDamage.
    healthSystem->Damage(
        roundedDamage(static_cast<double>(damageMultiplier) * kDamagePerMultiplier));
}

}  // namespace altar
