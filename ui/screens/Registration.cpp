#include "ui/screens/Registration.h"

#include "ui/title/Registration.h"

namespace Ostrelvane::UI {

void RegisterScreenComponents() { RegisterTitleComponents(); }

}  // namespace Ostrelvane::UI
