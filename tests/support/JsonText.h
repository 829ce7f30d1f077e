#pragma once
// JSON fixtures written inline in tests: a text that does not parse fails the
// test and reads as null.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "engine/base/JsonParse.h"

namespace testkit {

inline Json::Value parseJson(const std::string& text) {
    Json::Value value;
    std::string errors;
    if (!engine::parseJson(text, value, &errors)) {
        ADD_FAILURE() << "fixture JSON does not parse: " << errors << "\n" << text;
        return Json::Value();
    }
    return value;
}

}  // namespace testkit
