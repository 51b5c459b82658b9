#include "services/service_types.h"

#include "platform/content/type_registry.h"
#include "services/characters/character_selection.h"
#include "services/currency/currency_manager.h"
#include "services/currency/currency_quantity.h"
#include "services/retention.h"
#include "services/toast/toast.h"
#include "services/ui/character_selection.h"

namespace altar {

void registerServiceTypes(TypeRegistry& types) {
    types.addComponent<Retention>("Retention");
    types.addComponent<CurrencyManager>("CurrencyManager");
    types.addComponent<CurrencyQuantity>("CurrencyQuantity");
    types.addComponent<Toast>("Toast");
    types.addComponent<CharacterSelection>("CharacterSelection");
    types.addComponent<UI::CharacterSelection>("UI.CharacterSelection");
}

}  // namespace altar
