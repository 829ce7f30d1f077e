#include "engine/ui/JsonDocument.h"

#include <exception>
#include <memory>

namespace engine {

bool parseJsonDocument(const std::string& text, Json::Value& root, std::string& errors) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    builder["strictRoot"] = true;
    builder["stackLimit"] = 256;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    try {
        return parser->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& e) {
        errors = e.what();
        return false;
    }
}

}  // namespace engine
