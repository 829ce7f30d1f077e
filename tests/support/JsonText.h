#pragma once
// JSON fixtures written inline in tests: a text that does not parse fails the
// test and reads as null.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

namespace testkit {

inline Json::Value parseJson(const std::string& text) {
    Json::Value value;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
        ADD_FAILURE() << "fixture JSON does not parse: " << errors << "\n" << text;
        return Json::Value();
    }
    return value;
}

}  // namespace testkit
