#pragma once
// The readers that build a server command of type T from its JSON form; the
// name table calls them. Defined (specialised) for each command this build
// reads; the number and frame are set afterwards by CmdBase::recvCmd.

#include <json/json.h>

namespace BattleServerCmd {

// Null when the allocation fails. Never throws on bad input.
template <class T>
T* recvJsonCmd(const Json::Value& json);

}  // namespace BattleServerCmd
