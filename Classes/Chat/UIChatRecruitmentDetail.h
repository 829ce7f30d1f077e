#pragma once
// One recruitment of a group chat room in full, in three modes: confirming a
// new recruitment before it starts (0), the room's running recruitment (1)
// and a recruitment found by a search (2), where OK runs the application
// dialog. The chat controller polls the result and clears it.

#include <string>

#include "Chat/ChatRecords.h"
#include "Chat/UIChatMenuBase.h"

namespace CslTown {

class UIChatRecruitmentDialog;

class UIChatRecruitmentDetail : public UIChatMenuBase {
public:
    static constexpr const char* kScreenName = "ChatRecruitmentDetail";
    static constexpr const char* kLayoutFile = "CBT_Chat_Recruitment.ExportJson";
    static constexpr int kMasterValueMemberLimit = 2;
    enum EMode { MODE_CONFIRM = 0, MODE_CURRENT = 1, MODE_APPLY = 2 };
    enum EResult { RESULT_NONE = 0, RESULT_OK = 1, RESULT_CANCEL = 2, RESULT_APPLY = 3, RESULT_REFUSE = 4 };

    static UIChatRecruitmentDetail* create(MainController& town) { return createScreen<UIChatRecruitmentDetail>(town); }
    ~UIChatRecruitmentDetail() override;
    virtual void setup(EMode mode, const ChatRecruitmentParams& params, int memberCount);
    bool init() override;
    void update(float dt) override;

    // The application dialog on the town's interface layer, awaited.
    void setupDialog(const ChatRecruitmentParams& params);
    int getResult() const { return mResult; }
    void clearResult() { mResult = RESULT_NONE; }
    UIChatRecruitmentDialog* getDialog() const { return mpDialog; }
    // The body as shown: a space on every empty line.
    static std::string spacedBody(const std::string& body);

private:
    friend class UIChatMenuBase;
    explicit UIChatRecruitmentDetail(MainController& town) : UIChatMenuBase(town, kScreenName, kLayoutFile) {}
    void removeDialog();

    int mResult = RESULT_NONE;
    UIChatRecruitmentDialog* mpDialog = nullptr;  // retained
};

}  // namespace CslTown
