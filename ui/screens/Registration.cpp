#include "ui/screens/Registration.h"

#include "ui/title/Registration.h"

namespace Ostrelvane::UI {

void RegisterShopComponents();  // ShopRegistration.cpp

void RegisterScreenComponents() {
  RegisterTitleComponents();
  RegisterShopComponents();
}

}  // namespace Ostrelvane::UI
