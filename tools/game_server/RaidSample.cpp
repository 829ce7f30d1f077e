#include "DevGameServer.h"

namespace devserver {

// The raid and castle-attack actions the development server answers beyond the lobby's.
void DevGameServer::scriptRaid() {}

}  // namespace devserver
