/*
 * Looks up the Image once at creation and copies the loader's progress into it on each update;
 * without an Image, updates do nothing.
 */
#include "appflow/loading_progress_bar.h"

#include "appflow/loader.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace altar {

void LoadingProgressBar::onCreate() {
    image = getComponent<Image>();
    if (!image) {
        log().error("LoadingProgressBar: no Image on its object");
    }
}

void LoadingProgressBar::onUpdate() {
    if (Image* fill = image.get()) {
        fill->fillAmount = Loader::GetLoadingProgress(world());
    }
}

}  // namespace altar
