/*
 * Forwards two news queries to HTTPDataMediator::isNextInfo, one passing false and the other true.
 */
#include "CastleTown/HTTPDataMediator.h"
#include "Event/UITopix.h"

namespace CslTown {

bool UITopix::getNew() { return HTTPDataMediator::isNextInfo(false); }

bool UITopix::getNew2() { return HTTPDataMediator::isNextInfo(true); }

}  // namespace CslTown
