#include "DevGameServer.h"

namespace devserver {

// The help requests the development server answers beyond the lobby's.
void DevGameServer::scriptHelp() {}

}  // namespace devserver
