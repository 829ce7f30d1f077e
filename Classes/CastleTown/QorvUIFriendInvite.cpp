/*
 * Fills the invitation window from a local reward table and a server answer, and turns its two
 * buttons into a share or an invite request. Building the window loads the table first and then
 * queries the invitation info, so the top threshold is already known when the answer sets the bar.
 * The table, its thresholds and the last answer are static and outlive a window. Requests go out
 * through one helper that raises the waiting mark, and each answer handler reads the outcome from
 * ActCmdMgr::msLastErr and lowers the mark again. Button releases are not delivered as events:
 * update polls for them.
 */
#include "CastleTown/QorvUIFriendInvite.h"

#include <cstdint>
#include <cstdio>

#include "CastleTown/ActCmdFriend.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "Util/Resource.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "sdk/ShareSdk.h"

namespace CslTown {

// Replaced only by a query answer without error, so after a failed query the previous info is
// still here.
Json::Value QorvUIFriendInvite::sInviteInfo;
Json::Value QorvUIFriendInvite::sAwardRows;
// Entry i belongs to row i of sAwardRows. The list is either empty or ends in a value above 0,
// which _initProgressBar relies on when it divides.
std::vector<int> QorvUIFriendInvite::sThresholds;
std::map<std::string, std::string> QorvUIFriendInvite::sAwardIcons;

namespace {

// The comma expression runs the registration during static initialisation and then yields true.
// The reset drops the table and the icons as well as the account's own info.
const bool kResetRegistered = (engine::registerStateReset("CslTown::QorvUIFriendInvite",
                                                          [] {
                                                              QorvUIFriendInvite::forgetAccountRecords();
                                                              QorvUIFriendInvite::sAwardRows = Json::Value();
                                                              QorvUIFriendInvite::sThresholds.clear();
                                                              QorvUIFriendInvite::sAwardIcons.clear();
                                                          }),
                               true);

// Both names serve twice: init finds the widgets by them, and update compares them with the
// released control's name. A rename in the layout has to be followed here, or the button loses its
// text and its action.
constexpr const char* kShareButton = "QorvUIFriendInvite.id_copy_long_button";
constexpr const char* kRewardButton = "QorvUIFriendInvite.get_reward_btn";
constexpr const char* kShareLabel = "分享";
constexpr float kIDGap = 5.f;
constexpr int kFontType = 1;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// "needNum" is decimal text; anything else reads 0.
int thresholdOf(const Json::Value& row) {
    const Json::Value& need = Util::JsonValue::member(row, "needNum");
    if (need.isInt()) return need.asInt();
    const std::string text = need.isString() ? need.asString() : std::string();
    // Nine digits at most keep the value inside int: 999999999 still fits, while ten digits might
    // not.
    if (text.empty() || text.size() > 9) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        // Decimal build-up from the left: "25" gives 2, then 2 * 10 + 5 = 25.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The number as shown to the player. Text is passed on as written, even where thresholdOf would
// read it as 0.
std::string needText(const Json::Value& row) {
    const Json::Value& need = Util::JsonValue::member(row, "needNum");
    if (need.isString()) return need.asString();
    if (need.isInt()) return std::to_string(need.asInt());
    return "0";
}

// A null widget, or one that is not a label, reads as false, because dynamic_cast yields null for
// both. Callers may therefore pass a lookup result unchecked.
bool isHighResolution(engine::ui::Widget* widget) {
    auto* label = dynamic_cast<engine::ui::Label*>(widget);
    return label && label->isHighResolution();
}

void showError(const char* id, int code) { ErrorDialog::createForCurScene(id, code, nullptr, nullptr); }

}  // namespace

// The reward rows, thresholds and icons stay, since they come from the local file and the
// constructor, not from the account.
void QorvUIFriendInvite::forgetAccountRecords() { sInviteInfo = Json::Value(); }

QorvUIFriendInvite::QorvUIFriendInvite() : UIFriendBase(kScreenName, kLayoutFile) {
    (void)kResetRegistered;
    // Filled again for every window, because the state reset empties the map. The keys are the
    // kind part of an award text, as splitAwards returns it.
    sAwardIcons = {{"1", "invite_icon_jinbi.png"},
                   {"5", "invite_icon_zuanshi.png"},
                   {"11", "invite_icon_longbi.png"},
                   {"20", "invite_icon_caihong.png"}};
}

QorvUIFriendInvite* QorvUIFriendInvite::create() { return createScreen(new QorvUIFriendInvite()); }

// Both outputs are written only after the last check, which is what leaves them untouched on
// failure.
bool QorvUIFriendInvite::readRewardTable(const std::string& text, Json::Value& rows, std::vector<int>& thresholds) {
    Json::Value doc;
    if (!Util::JsonValue::parse(text, doc)) return false;
    const Json::Value& array = Util::JsonValue::getArray(doc, "ParamArray");
    // Also guards found.back() below, which needs at least one element.
    if (array.empty()) return false;
    std::vector<int> found;
    // A row with an unreadable number still adds a 0 instead of being skipped, so that thresholds
    // and rows keep the same indexes.
    for (const Json::Value& row : array) found.push_back(thresholdOf(row));
    // The top threshold divides every point's place and the bar.
    if (found.back() <= 0) return false;
    rows = array;
    thresholds = std::move(found);
    return true;
}

// For "1,100;5,10" the first pass cuts at index 5 and gives ("1", "100"). The second starts at 6,
// finds no further ';' and runs to the end at 10, giving ("5", "10"); start becomes 11 and the
// loop ends. An empty text gives one empty pair, and a trailing ';' adds one.
std::vector<std::pair<std::string, std::string>> QorvUIFriendInvite::splitAwards(const std::string& awards) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= awards.size()) {
        const size_t end = std::min(awards.find(';', start), awards.size());
        const std::string reward = awards.substr(start, end - start);
        const size_t comma = reward.find(',');
        // Exactly one comma is accepted: "5" and "1,2,3" both become an empty pair, so the rewards
        // after them keep their slot numbers.
        if (comma != std::string::npos && reward.find(',', comma + 1) == std::string::npos)
            out.emplace_back(reward.substr(0, comma), reward.substr(comma + 1));
        else
            out.emplace_back();
        start = end + 1;
    }
    return out;
}

// 0 can stand for "no valid ID" because the accepted range starts at 1. Signs, spaces and any
// other non-digit are refused, not trimmed.
unsigned QorvUIFriendInvite::parseInvitedID(const std::string& typed) {
    if (typed.empty() || typed.size() > 10) return 0;
    // Ten digits can exceed 32 bits, so the sum is built in 64 and compared afterwards:
    // "4294967295" passes, while "4294967296" returns 0 instead of wrapping round to a small ID.
    uint64_t value = 0;
    for (char c : typed) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value >= 1 && value <= 0xFFFFFFFFull ? static_cast<unsigned>(value) : 0;
}

bool QorvUIFriendInvite::init() {
    if (!UIFriendBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    setFriendCountLabels();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "FRI_INV_TIT_INV", nullptr);
    createRedVortexText("lead_text", text("FRI_INV_DESC"), 1, false, false, kBlack, 0.f);
    if (engine::ui::Widget* mark = getChildByNameRec(root, "icon_mark"))
        setLabelText(mark, "text", text("FRI_INV_TIT_PRPMPT"), true, kBlack, 0.f);
    if (engine::ui::Widget* icon = getChildByNameRec(root, "id_icon"))
        setLabelText(icon, "id_text", text("FRI_INV_YOUR_ID"), true, kBlack, 0.f);
    if (engine::ui::Widget* shareButton = getChildByNameRec(root, kShareButton))
        setLabelText(shareButton, "text", kShareLabel, true, kBlack, 0.f);

    // Declared outside the block because the input label further down takes its scale from this
    // one. It stays null when the layout lacks it, which reads as not high resolution.
    engine::ui::Widget* myID = nullptr;
    if (engine::ui::Widget* number = getChildByNameRec(root, "frame_number")) {
        setLabelText(number, "text_my_id", text("FRI_INV_UI_CODE"), true, kBlack, 0.f);
        setLabelText(number, "text_id", std::to_string(GetCurrentUserID()), true, kBlack, 0.f);
        myID = getChildByNameRec(number, "text_my_id");
        engine::ui::Widget* id = getChildByNameRec(number, "text_id");
        if (myID && id) {
            // Measured after the caption has been set, since the ID is placed right behind it. A
            // high-resolution label counts half its width: at x 100 with width 80 it covers 40,
            // and the ID goes to 100 + 40 + 5 = 145.
            float width = myID->getContentSize().width;
            if (isHighResolution(myID)) width *= 0.5f;
            id->setPosition(engine::Point(myID->getPosition().x + width + kIDGap, id->getPosition().y));
        }
    }
    if (engine::ui::Widget* info = getChildByNameRec(root, "frame_id_long_friend"))
        setLabelText(info, "text_info", text("FRI_INV_UI_TIPS"), true, kBlack, 0.f);
    if (engine::ui::Widget* arrow = getChildByNameRec(root, "bg_arrow"))
        setLabelText(arrow, "text_my_shared", text("FRI_INV_UI_MY"), true, kBlack, 0.f);
    if (auto* field = dynamic_cast<engine::ui::TextField*>(getChildByNameRec(root, "TextField_24")))
        field->setPlaceHolder(text("FRI_INV_UI_SPACE"));
    if (engine::ui::Widget* reward = getChildByNameRec(root, kRewardButton))
        setLabelText(reward, "text", text("FRI_INV_UI_REWARD"), true, kBlack, 0.f);
    if (engine::ui::Widget* input = getChildByNameRec(root, "frame_invite_code_input")) {
        engine::ui::Widget* label = getChildByNameRec(input, "Label_19");
        if (label && isHighResolution(myID)) label->setScale(0.5f);
    }
    // Comes before the query, whose answer draws the bar against the thresholds loaded here.
    _initAwardPoints();
    sendCmd_queryInviteInfo();
    scheduleUpdate();
    return true;
}

// Every row but the last becomes a point on the bar: the first uses the layout's point_node, the
// later ones clones of it. The last row goes to max_point_node, which keeps its place from the
// layout.
void QorvUIFriendInvite::_initAwardPoints() {
    Util::Resource file;
    if (!file.load(kRewardFile)) return;
    Json::Value rows;
    std::vector<int> thresholds;
    // A table that cannot be read leaves the layout's points.
    if (!readRewardTable(std::string(file.getBytes(), file.getSize()), rows, thresholds)) return;
    // Kept in the statics because the bar is drawn later, when the query answer arrives.
    sAwardRows = rows;
    sThresholds = thresholds;
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* point = getChildByNameRec(root, "point_node");
    engine::ui::Widget* arrow = getChildByNameRec(root, "bg_arrow");
    const Json::ArrayIndex n = rows.size();
    const float top = static_cast<float>(thresholds.back());
    // A single row is the maximum itself, so no intermediate point is left to show.
    if (n == 1 && point) point->setVisible(false);
    // Written as i + 1 < n because the index type is unsigned; the last row is left for the
    // maximum below.
    for (Json::ArrayIndex i = 0; i + 1 < n; ++i) {
        engine::ui::Widget* widget = point;
        if (i > 0 && point && arrow) {
            widget = point->clone();
            if (widget) arrow->addChild(widget);
        }
        if (!widget) continue;
        setLabelText(widget, "text_num", needText(rows[i]) + "P", true, kBlack, 0.f);
        _initAwardIconAndNum(widget, Util::JsonValue::getString(rows[i], "awardStr"));
        // Maps 0..top onto -370..370 around the bar's middle. With thresholds 5, 10 and 20, the
        // first point lands at 5 / 20 * 740 - 370 = -185 and the second at 0. The cast comes
        // before the division, which would otherwise drop the fraction.
        const float x = static_cast<float>(thresholds[i]) / top * kBarWidth - kBarHalf;
        widget->setPosition(engine::Point(x, widget->getPosition().y));
    }
    if (engine::ui::Widget* max = arrow ? getChildByNameRec(arrow, "max_point_node") : nullptr) {
        setLabelText(max, "text_num", needText(rows[n - 1]) + "P", true, kBlack, 0.f);
        _initAwardIconAndNum(max, Util::JsonValue::getString(rows[n - 1], "awardStr"));
    }
}

// The place of a reward in the text picks its widgets: the second one fills text_award_2 and
// icon_2.
void QorvUIFriendInvite::_initAwardIconAndNum(engine::ui::Widget* point, const std::string& awards) {
    const auto rewards = splitAwards(awards);
    for (size_t k = 0; k < rewards.size(); ++k) {
        const auto& [kind, count] = rewards[k];
        // An empty pair leaves its slot as it is but still uses up its number.
        if (kind.empty() && count.empty()) continue;
        const std::string suffix = std::to_string(k + 1);
        engine::ui::Widget* label = getChildByNameRec(point, "text_award_" + suffix);
        setLabelText(point, ("text_award_" + suffix).c_str(), count, true, kBlack, 0.f);
        if (label && isHighResolution(label)) label->setScale(0.5f);
        auto* icon = dynamic_cast<engine::ui::ImageView*>(getChildByNameRec(point, "icon_" + suffix));
        const auto file = sAwardIcons.find(kind);
        // A kind without an entry in the map keeps the picture the icon already has.
        if (icon && file != sAwardIcons.end()) icon->loadTexture(file->second);
    }
}

// Needs both the loaded table and the query answer. Without a table there is no top threshold to
// divide by, and the bar stays as the layout has it.
void QorvUIFriendInvite::_initProgressBar() {
    if (sThresholds.empty()) return;
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(getRootWidget(), "ProgressBar_11"));
    if (!bar) return;
    const int64_t count = Util::JsonValue::getInt(sInviteInfo, "count", 0);
    // Multiplied in 64 bits before dividing, so the product cannot overflow an int and the
    // fraction is not lost early: 7 invitations of 20 give 700 / 20 = 35 percent.
    bar->setPercent(static_cast<int>(count * 100 / sThresholds.back()));
}

namespace {
// A template, so the command keeps its concrete type up to addActCmd. The callback is set before
// the command joins the queue, and it has to end with WaitingMark::waitOff to match the waitOn
// here.
template <class Cmd>
void sendNow(Cmd cmd, engine::Ref* target, SEL_ActCmdCallback callback) {
    WaitingMark::waitOn();
    cmd.setAcceptEncoding(true);
    cmd.setCallback(target, callback);
    if (MainController* town = MainController::mpInstance) {
        town->addActCmd(cmd);
        town->sendActCmdForce();
    }
}
}  // namespace

void QorvUIFriendInvite::sendCmd_queryInviteInfo() {
    sendNow(ActCmdQueryInviteInfo(), this, actcmd_selector(QorvUIFriendInvite::recCmd_queryInviteInfoCallBack));
}

void QorvUIFriendInvite::sendCmd_invite(unsigned invitedID) {
    sendNow(ActCmdFriendInvite(invitedID), this, actcmd_selector(QorvUIFriendInvite::recCmd_inviteCallBack));
}

void QorvUIFriendInvite::sendCmd_receiveInvitedBonus(int recvid) {
    sendNow(ActCmdReceiveInvitedBonus(recvid), this,
            actcmd_selector(QorvUIFriendInvite::recCmd_receiveInvitedBonusCallBack));
}

void QorvUIFriendInvite::recCmd_queryInviteInfoCallBack(const Json::Value& answer) {
    const int err = ActCmdMgr::msLastErr;
    if (err == 0) {
        // Stored first, because _initProgressBar takes the count from the static and not from the
        // answer.
        sInviteInfo = answer;
        _initProgressBar();
        _updateAwardBtns();
    } else {
        showError(err == 10041 ? "DLT_INVITE_NO_CONFIG" : err == 10043 ? "DLT_GET_INVITE_RECORD_FAILED" : "DLT_ERR_CONNECT",
                  err);
    }
    WaitingMark::waitOff();
}

// The answer's content is not used; the outcome is in msLastErr alone. Codes without a text of
// their own are reported as a connection error.
void QorvUIFriendInvite::recCmd_inviteCallBack(const Json::Value&) {
    switch (const int err = ActCmdMgr::msLastErr) {
        // The invitation is counted: a notice of its own.
        case 0: showError("DLT_INVITE_SUCCESS", -1); break;
        case 10044: showError("DLT_ALREADY_INVITED", err); break;
        case 10045: showError("DLT_INVALID_INVITED_ID", err); break;
        case 10046: showError("DLT_UPDATE_INVITE_FAILED", err); break;
        case 10053: showError("DLT_INVITE_RECV_FAILED_FOR_MYSELF", err); break;
        default: showError("DLT_ERR_CONNECT", err); break;
    }
    WaitingMark::waitOff();
}

void QorvUIFriendInvite::recCmd_receiveInvitedBonusCallBack(const Json::Value&) {
    switch (const int err = ActCmdMgr::msLastErr) {
        // Success shows no notice, unlike an accepted invitation.
        case 0: break;
        case 10049: showError("DLT_INVITE_RECV_ID_INVALID", err); break;
        case 10050: showError("DLT_INVITE_RECV_FAILED_FOR_COUNT", err); break;
        case 10051: showError("DLT_INVITE_RECV_FAILED_FOR_ALREADY", err); break;
        default: showError("DLT_ERR_CONNECT", err); break;
    }
    WaitingMark::waitOff();
}

// The first "%d" of the text is replaced by the player's ID. A text without the mark is shared
// unchanged.
void QorvUIFriendInvite::share() {
    std::string message = text("SHARE_MAIN_ANDROID");
    if (const size_t at = message.find("%d"); at != std::string::npos)
        message.replace(at, 2, std::to_string(GetCurrentUserID()));
    const sdk::ShareSdk::Content content = {{"text", message}, {"image", text("SHARE_IMG")}, {"type", "2"}};
    std::vector<int> platforms(std::begin(kSharePlatforms), std::end(kSharePlatforms));
    sdk::ShareSdk& sdk = sdk::ShareSdk::getInstance();
    // Offered only when the SDK confirms its client; the fixed platforms are offered without that
    // check.
    if (sdk.isClientValid(kSharePlatformWithApp)) platforms.push_back(kSharePlatformWithApp);
    // The result is not used.
    sdk.showShareMenu(platforms, content, kShareMenuX, kShareMenuY, nullptr);
}

void QorvUIFriendInvite::update(float dt) {
    UIFriendBase::update(dt);
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    // Held as a std::string so that the tests below compare the characters and not two pointers.
    const std::string name = released;
    if (name == kShareButton) {
        accept(false);
        share();
    } else if (name == kRewardButton) {
        accept(false);
        auto* field = dynamic_cast<engine::ui::TextField*>(getChildByNameRec(getRootWidget(), "TextField_24"));
        // A missing field counts as empty text, which parses to 0 and ends in the same message as
        // a mistyped code.
        const unsigned code = parseInvitedID(field ? field->getStringValue() : std::string());
        // Only a user ID goes out.
        if (code == 0) showError("DLT_INVALID_INVITED_ID", -1);
        else sendCmd_invite(code);
    }
}

}  // namespace CslTown
