#include "DevGameServer.h"

namespace devserver {

// The stadium actions the development server answers beyond the lobby's.
void DevGameServer::scriptStadium() {}

}  // namespace devserver
