#include "DevGameServer.h"

namespace devserver {

// The trophy actions the development server answers beyond the lobby's.
void DevGameServer::scriptTrophy() {}

}  // namespace devserver
