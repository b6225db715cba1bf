/*
 * Looks the events up anew on each call, so no reference is cached here.
 */
#include "network/client/NetworkReports.h"

#include "platform/engine/RuntimeService.h"

namespace Ostrelvane::Network {

NetworkReports& NetworkReports::Current() {
  return Engine::RuntimeService<NetworkReports>::GetOrDetached();
}

}  // namespace Ostrelvane::Network
