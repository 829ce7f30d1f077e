#include "DevGameServer.h"

namespace devserver {

// The league actions the development server answers beyond the lobby's.
void DevGameServer::scriptLeague() {}

}  // namespace devserver
