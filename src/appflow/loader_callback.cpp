/*
 * Requests the loader's stored action once, clearing its flag before the call.
 */
#include "appflow/loader_callback.h"

#include "appflow/loader.h"

namespace altar {

void LoaderCallback::onUpdate() {
    if (!isFirstUpdate) {
        return;
    }
    isFirstUpdate = false;
    Loader::LoaderCallback(world());
}

}  // namespace altar
