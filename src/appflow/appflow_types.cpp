#include "appflow/appflow_types.h"

#include "appflow/loader_callback.h"
#include "appflow/loading_progress_bar.h"
#include "appflow/main_manager.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerAppflowTypes(TypeRegistry& types) {
    types.addComponent<MainManager>("MainManager");
    types.addComponent<LoaderCallback>("LoaderCallback");
    types.addComponent<LoadingProgressBar>("LoadingProgressBar");
}

}  // namespace altar
