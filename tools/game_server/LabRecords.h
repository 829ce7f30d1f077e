#pragma once
// What the laboratory's answers share (LabActions.cpp, SkillActions.cpp):
// the ID check and the answer's laboratory record.

#include <json/json.h>

#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {
namespace lab {

inline bool isID(const Json::Value& request, const char* key) {
    return Util::JsonValue::isInt(request, key) && Util::JsonValue::getInt(request, key) >= 1;
}

// The answer's laboratory record, as the request named it.
inline Json::Value& labRecord(testkit::ActionScript& script, int labID) {
    Json::Value record(Json::objectValue);
    record["labID"] = labID;
    script.response["labID"] = labID;
    return script.answerMembers["playerinfo"]["lab"].append(record);
}

}  // namespace lab
}  // namespace devserver
