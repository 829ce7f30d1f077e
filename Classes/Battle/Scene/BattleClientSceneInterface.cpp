/*
 * Holds the interface's one out-of-line function, its defaulted virtual destructor.
 */
#include "Battle/Scene/BattleClientSceneInterface.h"

#include "Battle/Protocol/BattleCmdBase.h"

BattleClientSceneInterface::~BattleClientSceneInterface() = default;
