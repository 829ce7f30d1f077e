#pragma once
// Display texts by text id, read from JSON text tables: an object whose
// "ParamArray" holds records {"tid": id, "txtString": text}. A missing id reads
// as one space, never null (only a null id gives null), and is logged once
// ("text 'ID' not found") while the table holds texts. Main thread only.

#include <json/json.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Util/Singleton.h"

namespace Util {

// Region of the texts; stored, read by nothing.
enum ResionCode : int { RESION_CODE_DEFAULT = 0 };

struct TextAsset {
    std::string tid = "0";
    std::string text = " ";

    // Reads "tid" and "txtString" where they are strings; a member that is
    // missing or of another type keeps its cleared value. True when "tid" was
    // a string.
    bool initWithJson(const Json::Value& record);
    void clear();
};

struct TextRecord {
    TextAsset asset;
    bool hasTid = false;
};

// The records of a text table's "ParamArray", in file order (an element that
// is not an object reads as a cleared record). False, with nothing read, when
// the text is not JSON or has no "ParamArray" array. Shared by the text table
// and the notice managers.
bool readTextTable(const char* begin, const char* end, std::vector<TextRecord>& records);

class TextManager : public Singleton<TextManager> {
public:
    TextManager();
    ~TextManager() override;

    // The live instance; one is made on first use when none exists.
    static TextManager* getInstance();

    // The text of `id`; " " when the table lacks it; null for a null id. Valid
    // until the table is released or the entry replaced. The flag changes nothing.
    const char* getText(const char* id, bool flag = false) const;
    const char* getText(const std::string& id, bool flag = false) const;
    bool isExist(const char* id) const;

    bool initWithJsonFile(const char* name);
    bool addWithJsonFile(const char* name);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    bool addWithJsonText(const char* begin, const char* end);
    void releaseAll();

    const char* getTimeTextDay() const { return getText("TIME_DAY"); }
    const char* getTimeTextHour() const { return getText("TIME_HOUR"); }
    const char* getTimeTextMinute() const { return getText("TIME_MINUTE"); }
    const char* getTimeTextSec() const { return getText("TIME_SEC"); }

    bool Setup(ResionCode code);

    size_t size() const { return table_.size(); }

private:
    ResionCode regionCode_ = RESION_CODE_DEFAULT;
    std::map<std::string, TextAsset> table_;
    // The missing ids logged so far (bounded; cleared with the table).
    mutable std::set<std::string> reportedMissing_;

    const char* missing(const std::string& id) const;
};

}  // namespace Util
