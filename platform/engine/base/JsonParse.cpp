#include "engine/base/JsonParse.h"

#include "engine/base/JsonFastParse.h"

#include <exception>
#include <memory>
#include <vector>

namespace engine {

namespace {

bool sameRules(const JsonParseRules& a, const JsonParseRules& b) {
    return a.strict == b.strict && a.allowComments == b.allowComments && a.strictRoot == b.strictRoot &&
           a.failIfExtra == b.failIfExtra && a.depthLimit == b.depthLimit;
}

std::unique_ptr<Json::CharReader> makeReader(const JsonParseRules& rules) {
    Json::CharReaderBuilder builder;
    if (rules.strict) {
        Json::CharReaderBuilder::strictMode(&builder.settings_);
    } else {
        builder["allowComments"] = rules.allowComments;
        builder["strictRoot"] = rules.strictRoot;
        builder["failIfExtra"] = rules.failIfExtra;
    }
    builder["collectComments"] = false;
    builder["stackLimit"] = rules.depthLimit > 0 ? rules.depthLimit : 1;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// A reader keeps parse state, so each thread has its own, one per rule set
// (the code uses a handful; the list is capped all the same).
Json::CharReader& readerFor(const JsonParseRules& rules) {
    struct Entry {
        JsonParseRules rules;
        std::unique_ptr<Json::CharReader> reader;
    };
    constexpr std::size_t kMaxReaders = 8;
    thread_local std::vector<Entry> readers;
    for (Entry& e : readers) {
        if (sameRules(e.rules, rules)) return *e.reader;
    }
    if (readers.size() >= kMaxReaders) readers.erase(readers.begin());
    readers.push_back(Entry{rules, makeReader(rules)});
    return *readers.back().reader;
}


}  // namespace

bool parseJson(const char* begin, const char* end, Json::Value& out, std::string* error,
               const JsonParseRules& rules) {
    out = Json::Value();
    if (!begin || !end || end < begin) {
        if (error) *error = "no text";
        return false;
    }
    // Plain JSON, which is nearly every text, goes through the quick reader;
    // whatever it does not take (errors, comments, extensions) goes to jsoncpp.
    const bool strictRoot = rules.strict || rules.strictRoot;
    try {
        if (detail::parsePlainJson(begin, end, out, rules.depthLimit, rules.strict) &&
            (!strictRoot || out.isObject() || out.isArray()))
            return true;
    } catch (const std::exception&) {
        // out of memory: jsoncpp reports it below
    }
    out = Json::Value();
    std::string errors;
    bool ok = false;
    try {
        ok = readerFor(rules).parse(begin, end, &out, &errors);
    } catch (const Json::Exception&) {
        // The reader's one throw of its own: the stack limit.
        errors = "nested too deeply (more than " + std::to_string(rules.depthLimit) + " levels)";
        ok = false;
    } catch (const std::exception& e) {
        errors = e.what();  // out of memory
        ok = false;
    }
    if (ok) return true;
    out = Json::Value();
    if (error) {
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' ')) errors.pop_back();
        *error = errors.empty() ? "not JSON" : errors;
    }
    return false;
}

bool parseJson(const std::string& text, Json::Value& out, std::string* error, const JsonParseRules& rules) {
    return parseJson(text.data(), text.data() + text.size(), out, error, rules);
}

}  // namespace engine
