#include "ui/screens/Registration.h"

#include "ui/screens/ItemRegistration.h"
#include "ui/title/Registration.h"

namespace Ostrelvane::UI {

void RegisterScreenComponents() {
  RegisterTitleComponents();
  RegisterItemComponents();
}

}  // namespace Ostrelvane::UI
