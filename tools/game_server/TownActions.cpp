#include "DevGameServer.h"

namespace devserver {

// The town menus' actions the development server answers beyond the lobby's.
void DevGameServer::scriptTownActions() {}

}  // namespace devserver
