/*
 * Registers the title, item and shop components by calling the registration function of each set
 * in turn.
 */
#include "ui/screens/Registration.h"

#include "ui/screens/ItemRegistration.h"
#include "ui/title/Registration.h"

namespace Ostrelvane::UI {

void RegisterShopComponents();  // ShopRegistration.cpp

void RegisterScreenComponents() {
  RegisterTitleComponents();
  RegisterItemComponents();
  RegisterShopComponents();
}

}  // namespace Ostrelvane::UI
