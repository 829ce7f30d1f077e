#pragma once
// The strict JSON reading of the engine's own files (layouts, exported
// scenes): one document, comments allowed, nothing after it, nesting bounded;
// never throws.

#include <json/json.h>

#include <string>

namespace engine {

// False with jsoncpp's error text when the text is no such document.
bool parseJsonDocument(const std::string& text, Json::Value& root, std::string& errors);

}  // namespace engine
