#pragma once
// The documents screen (the game's terms and notices opened in the device's
// browser) and the support contact: its screen of five topics and the mail
// draft each topic composes. The addresses are display texts of the text
// table; they reach the device only through the platform's URL check.

#include <string>
#include <vector>

#include "Event/UIOptionSettings.h"

namespace CslTown {

class UIOptionDoc : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionDoc";
    struct Record {
        const char* textID;
        const char* icon;
        const char* button;
        const char* urlID;
    };
    static constexpr int kRecordCount = 4;
    static const Record kRecords[kRecordCount];

    static UIOptionDoc* create();
    ~UIOptionDoc() override;
    bool init() override;
    void update(float dt) override;

    const std::vector<engine::ui::Widget*>& getButtons() const { return mButtons; }

private:
    UIOptionDoc() : UIOptionScreen(kScreenName, "cho_list.ExportJson") {}
    using GUIBase::init;
    void build();

    engine::ui::Widget* mpTemplate = nullptr;
    std::vector<engine::ui::Widget*> mButtons;
};

class UIOptionContact : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionContact";
    static constexpr int kTopicCount = 5;
    static constexpr std::size_t kUserIdBytes = 63;
    static constexpr std::size_t kSubjectBytes = 255;
    struct Topic {
        const char* button;  // also the button's name
        const char* recipientID;
        const char* subjectID;
        const char* bodyID;
    };
    static const Topic kTopics[kTopicCount];

    // The mail draft's URL of a topic (empty for none). With `detailed` the
    // body lists the device's brand, model and system version read from the
    // device text; otherwise it ends with the device text as it stands.
    static std::string mailUrl(int topic, const std::string& friendCode, const std::string& deviceText,
                               bool detailed);
    // Composes the draft for the player and this device and opens it; false
    // when nothing was opened.
    static bool openMail(int topic, bool detailed = false);

    static UIOptionContact* create();
    ~UIOptionContact() override;
    bool init() override;
    void update(float dt) override;

    const std::vector<engine::ui::Widget*>& getLines() const { return mLines; }
    const std::vector<engine::ui::Widget*>& getButtons() const { return mButtons; }
    engine::ui::Widget* getSeparator() const { return mpSeparator; }

private:
    UIOptionContact() : UIOptionScreen(kScreenName, "cho_contact.ExportJson") {}
    using GUIBase::init;
    void build();

    std::vector<engine::ui::Widget*> mLines;
    std::vector<engine::ui::Widget*> mButtons;
    engine::ui::Widget* mpSeparator = nullptr;
};

}  // namespace CslTown
