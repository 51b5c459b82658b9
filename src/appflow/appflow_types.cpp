/*
 * Ties seven component types to text names in the type registry it is given. Each name matches its
 * C++ class name but is a separate string literal, so renaming a class leaves the registered name
 * as it was.
 */
#include "appflow/appflow_types.h"

#include "appflow/ad_control.h"
#include "appflow/base_manager.h"
#include "appflow/in_game_manager.h"
#include "appflow/loader_callback.h"
#include "appflow/loading_progress_bar.h"
#include "appflow/main_manager.h"
#include "appflow/main_menu.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerAppflowTypes(TypeRegistry& types) {
    types.addComponent<MainManager>("MainManager");
    types.addComponent<BaseManager>("BaseManager");
    types.addComponent<InGameManager>("InGameManager");
    types.addComponent<AdControl>("AdControl");
    types.addComponent<MainMenu>("MainMenu");
    types.addComponent<LoaderCallback>("LoaderCallback");
    types.addComponent<LoadingProgressBar>("LoadingProgressBar");
}

}  // namespace altar
