// The hooks of the unit kinds that this file's classes change.
#include "Battle/Client/DrawNodeChrKinds.h"

namespace BtlClient {

}  // namespace BtlClient
