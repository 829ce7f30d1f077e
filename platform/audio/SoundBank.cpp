/*
 * Turns the JSON text of a sound bank or a project file into a SoundBank or a SoundProject, and
 * looks up cues in a parsed bank. Both parsers take the same path: size and syntax, then the
 * "format" and "version" header, then each entry in file order. The first failed check ends the
 * parse with false and a message. The result is built in a local object and moved to the caller's
 * only after the last check, so a failed parse leaves *out as it was.
 */
#include "audio/SoundBank.h"

#include <json/json.h>

#include "engine/base/JsonParse.h"

#include <memory>
#include <set>

namespace audio {

namespace {

constexpr int kVersion = 1;

// Returns false so that a check can report and leave in one statement; a null error drops the
// text.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Parses one whole JSON object with the strict rules; a bank nests only a few levels.
bool parseObject(const char* data, std::size_t size, Json::Value* root, std::string* error) {
    if (!data || size == 0) return fail(error, "empty file");
    if (size > kMaxSoundFileBytes) return fail(error, "file larger than 4 MiB");
    engine::JsonParseRules rules;
    rules.strict = true;
    rules.depthLimit = 64;
    std::string parseError;
    if (!engine::parseJson(data, data + size, *root, &parseError, rules)) {
        return fail(error, "not valid JSON: " + parseError);
    }
    // Needed before the header check, since jsoncpp allows lookup by key only on an object or
    // null.
    if (!root->isObject()) return fail(error, "not a JSON object");
    return true;
}

// Lookup in a const value gives null for a missing key, so an absent field fails the type test
// like a wrong one.
bool checkHeader(const Json::Value& root, const char* format, std::string* error) {
    const Json::Value& f = root["format"];
    if (!f.isString() || f.asString() != format) {
        return fail(error, std::string("\"format\" is not \"") + format + "\"");
    }
    const Json::Value& v = root["version"];
    if (!v.isInt() || v.asInt() != kVersion) return fail(error, "missing or unknown \"version\"");
    return true;
}

// A name the kit can hand out as a C string.
bool validName(const Json::Value& v) {
    if (!v.isString()) return false;
    const char* begin = nullptr;
    const char* end = nullptr;
    v.getString(&begin, &end);
    const std::size_t n = static_cast<std::size_t>(end - begin);
    if (n == 0 || n > kMaxCueNameBytes) return false;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '\0') return false;
    }
    return true;
}

// isInt refuses what does not fit an int, such as 2147483648, so asInt is valid afterwards. A
// missing field is null and fails too.
bool nonNegativeInt(const Json::Value& v) { return v.isInt() && v.asInt() >= 0; }

}  // namespace

// The result points into cues and lasts only as long as that entry; null when no name matches
// exactly, case included.
const CueDefinition* SoundBank::findByName(const std::string& name) const {
    for (const CueDefinition& cue : cues) {
        if (cue.name == name) return &cue;
    }
    return nullptr;
}

const CueDefinition* SoundBank::findById(int id) const {
    for (const CueDefinition& cue : cues) {
        if (cue.id == id) return &cue;
    }
    return nullptr;
}

bool parseSoundBank(const char* data, std::size_t size, SoundBank* out, std::string* error) {
    Json::Value root;
    if (!parseObject(data, size, &root, error)) return false;
    if (!checkHeader(root, "acb", error)) return false;
    const Json::Value& cues = root["cues"];
    if (!cues.isArray()) return fail(error, "\"cues\" is not an array");
    if (cues.size() > kMaxCuesPerBank) return fail(error, "more than 65535 cues");

    SoundBank bank;
    std::set<int> ids;
    std::set<std::string> names;
    for (Json::ArrayIndex i = 0; i < cues.size(); ++i) {
        const std::string where = "cue " + std::to_string(i) + ": ";
        const Json::Value& c = cues[i];
        if (!c.isObject()) return fail(error, where + "not an object");
        CueDefinition cue;
        if (!nonNegativeInt(c["id"])) return fail(error, where + "\"id\" is not a number from 0 to 2147483647");
        cue.id = c["id"].asInt();
        if (!validName(c["name"])) return fail(error, where + "\"name\" is not a text of 1 to 255 bytes");
        cue.name = c["name"].asString();
        // Optional: without the key the cue keeps its default length, but an explicit null is
        // present and gets refused.
        if (c.isMember("length")) {
            if (!nonNegativeInt(c["length"])) return fail(error, where + "\"length\" is not a number of milliseconds");
            cue.lengthMs = c["length"].asInt();
        }
        if (c.isMember("loop")) {
            if (!c["loop"].isBool()) return fail(error, where + "\"loop\" is not true or false");
            cue.loop = c["loop"].asBool();
        }
        // Both inserts come before the move below, which empties cue.name. With id 5 in the first
        // two cues, the message is "cue 1: id 5 twice".
        if (!ids.insert(cue.id).second) return fail(error, where + "id " + std::to_string(cue.id) + " twice");
        if (!names.insert(cue.name).second) return fail(error, where + "name \"" + cue.name + "\" twice");
        bank.cues.push_back(std::move(cue));
    }
    *out = std::move(bank);
    return true;
}

bool parseSoundProject(const char* data, std::size_t size, SoundProject* out, std::string* error) {
    Json::Value root;
    if (!parseObject(data, size, &root, error)) return false;
    if (!checkHeader(root, "acf", error)) return false;
    SoundProject project;
    // A project without this key is valid and has no controls.
    if (root.isMember("aisacControls")) {
        const Json::Value& controls = root["aisacControls"];
        if (!controls.isArray()) return fail(error, "\"aisacControls\" is not an array");
        std::set<int> ids;
        for (Json::ArrayIndex i = 0; i < controls.size(); ++i) {
            const std::string where = "AISAC control " + std::to_string(i) + ": ";
            const Json::Value& c = controls[i];
            if (!c.isObject()) return fail(error, where + "not an object");
            if (!nonNegativeInt(c["id"])) return fail(error, where + "\"id\" is not a number from 0 to 2147483647");
            if (!validName(c["name"])) return fail(error, where + "\"name\" is not a text of 1 to 255 bytes");
            AisacControl control;
            control.id = c["id"].asInt();
            control.name = c["name"].asString();
            // Only ids must be unique here; two controls may share a name.
            if (!ids.insert(control.id).second) return fail(error, where + "id " + std::to_string(control.id) + " twice");
            project.aisacControls.push_back(std::move(control));
        }
    }
    *out = std::move(project);
    return true;
}

}  // namespace audio
