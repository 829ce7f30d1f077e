#pragma once
// The notices of the news screen: general, update and campaign information.
// A notice file is a text table whose records, in file order, make notices:
// every record up to one whose text contains "<end>" belongs to one notice;
// records with the text id "0" and records after the last "<end>" belong to none.

#include <map>
#include <string>
#include <vector>

#include "Util/Singleton.h"
#include "Util/TextManager.h"

namespace Util {

class InfoManagerBase {
public:
    struct INFO_DATA {
        std::vector<std::string> texts;
        std::vector<std::string> tids;
    };
    // A topic of the server's topics answer: its page lines with their
    // numbers (counted over the whole answer), category keyword, release
    // date ("%04d-%02d-%02d %02d:%02d:%02d") and title.
    struct INFO_DATA_ver2 {
        std::vector<std::string> lines;
        std::vector<std::string> ids;
        std::string category;
        std::string releaseDate;
        std::string title;
    };

    virtual ~InfoManagerBase() = default;

    // Reads the file and assembles its notices; false when it could not be
    // read or holds no "ParamArray".
    bool initWithJsonFile(const char* name);
    // Stores the records under generated keys in file order (no assembly).
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    // Builds the notice list from the stored records (replacing an earlier one).
    void parseText();
    void releaseAll();

    // The text stored under a generated key ("info_00000" ...); " " when
    // missing, null for a null key.
    const char* getText(const char* key, bool flag = false) const;
    // The time units of the text table (" " while there is none).
    const char* getTimeTextDay() const;
    const char* getTimeTextHour() const;
    const char* getTimeTextMinute() const;
    const char* getTimeTextSec() const;
    bool Setup(ResionCode code);

    const std::vector<INFO_DATA>& getInfoDataList() const { return notices_; }
    // The key of the record at a file position, e.g. "info_00003".
    std::string keyAt(int position) const;

protected:
    explicit InfoManagerBase(const char* keyFormat) : keyFormat_(keyFormat) {}

private:
    const char* keyFormat_;
    ResionCode regionCode_ = RESION_CODE_DEFAULT;
    std::map<std::string, TextAsset> table_;
    std::vector<const TextAsset*> fileOrder_;  // the records without "NULL", as in the file
    std::vector<INFO_DATA> notices_;
};

// "info_jpn.json"
class InfoManager : public InfoManagerBase, public Singleton<InfoManager> {
public:
    InfoManager();
    static InfoManager* getInstance();
};

// "update_info_jpn.json"
class UpdateInfoManager : public InfoManagerBase, public Singleton<UpdateInfoManager> {
public:
    UpdateInfoManager();
    static UpdateInfoManager* getInstance();
};

// "campaign_info_jpn.json"
class CampaignInfoManager : public InfoManagerBase, public Singleton<CampaignInfoManager> {
public:
    CampaignInfoManager();
    static CampaignInfoManager* getInstance();
};

}  // namespace Util
