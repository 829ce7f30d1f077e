/*
 * Turns XML property list text into a tree of PlistValue nodes and reads values back out of it.
 * parsePlist lets tinyxml2 build the document, steps inside a <plist> wrapper if there is one, and
 * hands the element found there to convert, which recurses through dicts and arrays. The first
 * failure stops the whole walk and its message travels up unchanged. Numbers are checked while
 * parsing, whereas the accessors convert on request and never report errors.
 */
#include "engine/render/Plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Accepts text only if one number fills it apart from surrounding blanks: " 12 " gives 12, "12px"
// and "" are refused. On failure `out` is left untouched.
bool readNumber(const char* text, double& out) {
    if (!text) return false;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (!*text) return false;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end) return false;
    out = v;
    return true;
}

bool convert(const tinyxml2::XMLElement* e, PlistValue& out, int depth, std::string& error) {
    // The root is depth 0, so an element at depth 64 still passes and one at 65 fails, which
    // bounds the recursion.
    if (depth > kMaxPlistDepth) {
        error = "the property list nests too deeply";
        return false;
    }
    const char* name = e->Name();
    // Null for an element without text: the string-like types then store "", while a number is
    // refused.
    const char* text = e->GetText();
    if (std::strcmp(name, "dict") == 0) {
        out.type = PlistValue::Type::Dict;
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) {
                error = std::string("a dict holds <") + k->Name() + "> where a <key> belongs";
                return false;
            }
            // Whatever element follows the key is its value; a second <key> there fails in convert
            // as an unknown element.
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) {
                error = "a dict key has no value";
                return false;
            }
            PlistValue value;
            if (!convert(v, value, depth + 1, error)) return false;
            out.dict.emplace_back(k->GetText() ? k->GetText() : "", std::move(value));
            // Together with the loop's own step this moves past the value to the next key.
            k = v;
        }
    } else if (std::strcmp(name, "array") == 0) {
        out.type = PlistValue::Type::Array;
        for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
            PlistValue value;
            if (!convert(v, value, depth + 1, error)) return false;
            out.array.push_back(std::move(value));
        }
    } else if (std::strcmp(name, "string") == 0) {
        out.type = PlistValue::Type::String;
        out.text = text ? text : "";
    } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        out.type = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
        out.text = text ? text : "";
        if (!readNumber(text, out.number)) {
            error = std::string("<") + name + "> holds no number";
            return false;
        }
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = PlistValue::Type::Bool;
        out.boolean = name[0] == 't';
    } else if (std::strcmp(name, "date") == 0) {
        out.type = PlistValue::Type::Date;
        out.text = text ? text : "";
    } else if (std::strcmp(name, "data") == 0) {
        out.type = PlistValue::Type::Data;
        out.text = text ? text : "";
    } else {
        error = std::string("unknown property list element <") + name + ">";
        return false;
    }
    return true;
}

}  // namespace

// Scans linearly; the pointer refers into `dict`, so it is good only while that vector stays
// unchanged.
const PlistValue* PlistValue::get(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (const auto& entry : dict) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

std::string PlistValue::asString() const {
    switch (type) {
        case Type::String:
        case Type::Integer:
        case Type::Real:
        case Type::Date:
        case Type::Data: return text;
        case Type::Bool: return boolean ? "true" : "false";
        default: return {};
    }
}

double PlistValue::asNumber(double fallback) const {
    switch (type) {
        case Type::Integer:
        case Type::Real: return number;
        case Type::Bool: return boolean ? 1.0 : 0.0;
        case Type::String: {
            double v = 0;
            return readNumber(text.c_str(), v) ? v : fallback;
        }
        default: return fallback;
    }
}

// A string that matches none of the three spellings exactly, such as "yes", gives false and not
// `fallback`.
bool PlistValue::asBool(bool fallback) const {
    switch (type) {
        case Type::Bool: return boolean;
        case Type::Integer:
        case Type::Real: return number != 0.0;
        case Type::String: return text == "true" || text == "YES" || text == "1";
        default: return fallback;
    }
}

bool parsePlist(const char* data, std::size_t size, PlistValue& root, std::string& error) {
    // Drops any earlier content; after a failure inside convert, `root` may still hold the entries
    // read before it.
    root = PlistValue();
    if (!data || size == 0) {
        error = "empty property list";
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        const char* what = doc.ErrorStr();
        error = std::string("malformed XML: ") + (what ? what : "?");
        return false;
    }
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (!top) {
        error = "no root element";
        return false;
    }
    // The wrapper is optional, and only its first child element is read.
    if (std::strcmp(top->Name(), "plist") == 0) {
        top = top->FirstChildElement();
        if (!top) {
            error = "an empty <plist>";
            return false;
        }
    }
    return convert(top, root, 0, error);
}

}  // namespace engine
