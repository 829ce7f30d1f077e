/*
 * Parses text into root through parseJson with two stricter settings, passing its result and error
 * text on.
 */
#include "engine/ui/JsonDocument.h"

#include "engine/base/JsonParse.h"

namespace engine {

bool parseJsonDocument(const std::string& text, Json::Value& root, std::string& errors) {
    JsonParseRules rules;
    rules.strictRoot = true;
    rules.failIfExtra = true;
    return parseJson(text, root, &errors, rules);
}

}  // namespace engine
