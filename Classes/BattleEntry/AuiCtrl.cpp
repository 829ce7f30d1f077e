/*
 * Runs the battle entry lobby as a state machine over numbered modes. setMode() records the
 * previous mode, looks up the row that says where back and close lead, and hands over to
 * dispatch(), which builds a screen, sends a request, starts a leader step, marks a battle or
 * leaves the lobby. update() polls the shops, the error dialog and the window's back and close
 * buttons each frame, and turns a marked battle into a scene change or an error dialog. At most
 * one screen is held at a time, retained in createUIImpl() and given up in releaseGUI(). Static
 * fields carry choices between lobbies, and a leaving lobby stays alive to the frame's end so that
 * its callers can finish.
 */
#include "BattleEntry/AuiCtrl.h"

#include <algorithm>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiHelp.h"
#include "BattleEntry/AuiTrophy.h"
#include "BattleEntry/AuiTrophyDetail.h"
#include "Battle/Simulation/BattleMode.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/BuildingType.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "CastleTown/BattleEventSchedule.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "Util/Sound/SoundManager.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "CastleTown/RubyShopCtrl.h"
#include "CastleTown/ShopCtrl.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

// These statics outlive a single lobby. Each has a matching line with the same value in the reset
// lambda below, so a new static needs both, or a state reset leaves the old value standing.
int AuiCtrl::siRoomMode = 0;
bool AuiCtrl::InRoom = false;
bool AuiCtrl::sbViewerMode = false;
bool AuiCtrl::sbCollabo = false;
int AuiCtrl::sLastLeagueMode = 0;
int AuiCtrl::miSubdueParent = 0;
bool AuiCtrl::mbSpecialSubdue = false;
int AuiCtrl::sGctMode = 0;
int AuiCtrl::sLastCreateMode = 0;

// {mode, back, close, unused}; each mode at most once.
const AuiCtrl::ModeRow AuiCtrl::kModeTable[kModeRowCount] = {
    {3, 3, 3, 0}, {4, 3, 3, 0}, {5, 2, 3, 0}, {6, 2, 3, 0}, {7, 3, 3, 0}, {8, 7, 3, 0}, {9, 8, 3, 0},
    {10, 9, 3, 0}, {11, 0, 3, 0}, {12, 15, 3, 0}, {13, 12, 3, 0}, {14, 0, 3, 0}, {16, 19, 3, 0}, {17,
    16, 3, 0}, {18, 0, 3, 0}, {20, 8, 3, 0}, {21, 20, 3, 0}, {22, 20, 3, 0}, {23, 0, 0, 0}, {24, 0, 0,
    0}, {25, 7, 3, 0}, {26, 25, 3, 0}, {27, 26, 3, 0}, {28, 27, 3, 0}, {29, 28, 3, 0}, {30, 0, 3, 0},
    {31, 25, 3, 0}, {32, 25, 3, 0}, {33, 0, 3, 0}, {34, 26, 3, 0}, {35, 34, 3, 0}, {36, 25, 3, 0}, {37,
    0, 3, 0}, {38, 25, 3, 0}, {39, 25, 3, 0}, {40, 0, 3, 0}, {41, 34, 3, 0}, {42, 25, 3, 0}, {43, 0, 3,
    0}, {44, 25, 3, 0}, {45, 25, 3, 0}, {46, 0, 3, 0}, {47, 26, 3, 0}, {48, 47, 3, 0}, {49, 48, 3, 0},
    {50, 0, 3, 0}, {51, 25, 3, 0}, {52, 51, 3, 0}, {53, 0, 3, 0}, {54, 47, 3, 0}, {55, 54, 3, 0}, {56,
    0, 3, 0}, {57, 25, 3, 0}, {58, 57, 3, 0}, {59, 0, 3, 0}, {60, 47, 3, 0}, {61, 60, 3, 0}, {62, 0, 3,
    0}, {63, 25, 3, 0}, {64, 63, 3, 0}, {65, 0, 3, 0}, {66, 8, 3, 0}, {67, 66, 3, 0}, {68, 67, 3, 0},
    {69, 26, 3, 0}, {70, 69, 3, 0}, {71, 70, 3, 0}, {72, 0, 3, 0}, {73, 25, 3, 0}, {74, 25, 3, 0}, {75,
    0, 3, 0}, {76, 7, 3, 0}, {77, 76, 3, 0}, {78, 76, 3, 0}, {79, 77, 3, 0}, {80, 0, 3, 0}, {81, 77, 3,
    0}, {82, 77, 3, 0}, {83, 0, 3, 0}, {84, 77, 3, 0}, {85, 84, 3, 0}, {86, 85, 3, 0}, {87, 85, 3, 0},
    {88, 0, 3, 0}, {89, 84, 3, 0}, {90, 84, 3, 0}, {91, 0, 3, 0}, {92, 85, 3, 0}, {93, 85, 3, 0}, {94,
    0, 3, 0}, {95, 84, 3, 0}, {96, 84, 3, 0}, {97, 0, 3, 0}, {98, 26, 3, 0}, {99, 113, 3, 0}, {100,
    113, 3, 0}, {101, 98, 3, 0}, {102, 0, 3, 0}, {103, 0, 3, 0}, {104, 113, 3, 0}, {105, 0, 3, 0},
    {106, 0, 3, 0}, {107, 98, 3, 0}, {108, 0, 3, 0}, {109, 0, 3, 0}, {110, 113, 3, 0}, {111, 0, 3, 0},
    {112, 0, 3, 0}, {114, 3, 3, 0}, {115, 25, 3, 0}, {116, 3, 3, 0}, {117, 7, 3, 0}, {118, 117, 3, 0},
    {119, 7, 3, 0}, {120, 118, 3, 0}, {123, 118, 3, 0}, {124, 123, 3, 0}, {125, 124, 3, 0}, {126, 0, 3,
    0}, {127, 123, 3, 0}, {128, 0, 3, 0}, {129, 124, 3, 0}, {130, 0, 3, 0}, {131, 123, 3, 0}, {132, 0,
    3, 0}, {133, 26, 3, 0}, {134, 133, 3, 0}, {135, 0, 3, 0}, {136, 25, 3, 0}, {137, 0, 3, 0}, {138,
    133, 3, 0}, {139, 0, 3, 0}, {140, 25, 3, 0}, {141, 0, 3, 0}, {142, 133, 3, 0}, {143, 0, 3, 0},
    {144, 25, 3, 0}, {145, 0, 3, 0},
};

namespace {
// One maker per screen kind, filled through setScreenFactory(). A slot left empty gives no screen:
// createUIImpl() then stores a null screen but still records the kind.
AuiCtrl::ScreenFactory sFactories[static_cast<int>(AuiScreen::Count)] = {};

// The comma expression runs the registration while the constant is being initialised and then
// yields true; the value itself carries nothing.
const bool kResetRegistered = (engine::registerStateReset("CslTown::AuiCtrl",
                                                          [] {
                                                              AuiCtrl::siRoomMode = 0;
                                                              AuiCtrl::InRoom = false;
                                                              AuiCtrl::sbViewerMode = false;
                                                              AuiCtrl::sbCollabo = false;
                                                              AuiCtrl::sLastLeagueMode = 0;
                                                              AuiCtrl::miSubdueParent = 0;
                                                              AuiCtrl::mbSpecialSubdue = false;
                                                              AuiCtrl::sGctMode = 0;
                                                              AuiCtrl::sLastCreateMode = 0;
                                                          }),
                               true);

// The league rematch and the raid stage selection are modes of their own.
constexpr int kRematchMode = 1001;
// Both numbers lie above the range 3 to 145 that dispatch() accepts. They are only written to
// sLastCreateMode and must not be passed to setMode().
constexpr int kSubdueSelectMode = 1002;
constexpr int kSubdueSelectFirstMode = 66;
constexpr int kSubdueNotPeriodCode = 10806;

// The lobby's requests go through the one request controller, kept from
// the first lobby on.
void ensureRequestController() {
    // An existing controller is kept, since it holds results and choices that the lobby reads
    // later, such as the access result and the leader unit.
    if (!Singleton<AuiActCmdCtrl>::mpInstance) AuiActCmdCtrl::create();
}

// Notes how the lobby was asked for, before it is known whether one can be made. The result is a
// constant null that the callers here ignore; the cast to void merely marks the registration
// constant as used.
AuiCtrl* remember(int mode) {
    (void)kResetRegistered;
    AuiCtrl::sLastCreateMode = mode;
    engine::log("AuiCtrl: the lobby is asked for in mode %d", mode);
    return nullptr;
}

// The modes whose entering is only the making of one screen.
struct ScreenMode {
    int mode;
    AuiScreen screen;
};
// Several modes may share a screen: 77 and 78 both show TrophyDetail, 118 and 119 both
// StadiumMain. A mode listed here must not also stand in the leader or battle table, because
// dispatch() searches those first and stops at a match.
constexpr ScreenMode kScreenModes[] = {
    {8, AuiScreen::Alone}, {9, AuiScreen::AloneGhost}, {12, AuiScreen::FriendGhost},
    {16, AuiScreen::RevengeGhost}, {20, AuiScreen::LgAlone}, {22, AuiScreen::Lg1PPol},
    {24, AuiScreen::Lg1CPol}, {25, AuiScreen::SelRoom}, {26, AuiScreen::Multi}, {27, AuiScreen::Ghost},
    {29, AuiScreen::GhostPPol}, {32, AuiScreen::GhostCPol}, {34, AuiScreen::LgMulti},
    {36, AuiScreen::Lg2PPol}, {39, AuiScreen::Lg2CPol}, {42, AuiScreen::Lg3PPol}, {45, AuiScreen::Lg3CPol},
    {47, AuiScreen::Versus}, {49, AuiScreen::Vsn1PPol}, {52, AuiScreen::Vsn1CPol}, {55, AuiScreen::Vsn2PPol},
    {58, AuiScreen::Vsn2CPol}, {61, AuiScreen::Vsn3PPol}, {64, AuiScreen::Vsn3CPol},
    {66, AuiScreen::AloneSubdue}, {69, AuiScreen::MultiSubdue}, {71, AuiScreen::SubduePPol},
    {74, AuiScreen::SubdueCPol}, {76, AuiScreen::Trophy}, {77, AuiScreen::TrophyDetail},
    {78, AuiScreen::TrophyDetail}, {82, AuiScreen::Trophy1PPol}, {84, AuiScreen::SelTrophyRoom},
    {85, AuiScreen::TrophyMulti}, {87, AuiScreen::Trp2PPol}, {90, AuiScreen::Trp2CPol},
    {93, AuiScreen::Trp3PPol}, {96, AuiScreen::Trp3CPol}, {98, AuiScreen::GctModeSelect},
    {99, AuiScreen::GctModeSelectChild4}, {100, AuiScreen::GctModeSelectChild8},
    {102, AuiScreen::Gct4PMatching}, {105, AuiScreen::Gct4CMatching}, {108, AuiScreen::Gct8PMatching},
    {111, AuiScreen::Gct8CMatching}, {114, AuiScreen::Help}, {115, AuiScreen::CodeInput},
    {117, AuiScreen::StadiumEntry}, {118, AuiScreen::StadiumMain}, {119, AuiScreen::StadiumMain},
    {120, AuiScreen::Stdm1PPol}, {123, AuiScreen::SelStadiumRoom}, {124, AuiScreen::StdmMulti},
    {125, AuiScreen::Stdm2PPol}, {127, AuiScreen::Stdm2CPol}, {129, AuiScreen::Stdm3PPol},
    {131, AuiScreen::Stdm3CPol}, {133, AuiScreen::StVersus}, {134, AuiScreen::StVsn1PPol},
    {136, AuiScreen::StVsn1CPol}, {138, AuiScreen::StVsn2PPol}, {140, AuiScreen::StVsn2CPol},
    {142, AuiScreen::StVsn3PPol}, {144, AuiScreen::StVsn3CPol},
};

// Null means the mode builds no screen by this table; dispatch() then does nothing more.
const ScreenMode* findScreenMode(int mode) {
    for (const ScreenMode& s : kScreenModes)
        if (s.mode == mode) return &s;
    return nullptr;
}

// Leader steps {mode, kind, battle kind, next}: 'p' plain, 'h' host,
// 'j' joiner, 'J' joiner without the viewer test, 't' trophy.
struct LeaderMode {
    int mode;
    char kind;
    int battleKind;
    int next;
};
// The battle kind is read for 'h', 'j' and 'J' only, so the 0 in the other rows has no effect.
// Example: mode 28 is a host step of kind 32. With a defence deck battle it goes straight to mode
// 29 and its GhostPPol screen; otherwise the Leader screen opens and 29 waits in mLeaderNextMode.
constexpr LeaderMode kLeaderModes[] = {
    {10, 'p', 0, 11},  {13, 'p', 0, 14},   {17, 'p', 0, 18},   {21, 'h', 11, 22},  {28, 'h', 32, 29},
    {31, 'J', 32, 32}, {35, 'h', 13, 36},  {38, 'j', 13, 39},  {41, 'h', 14, 42},  {44, 'j', 14, 45},
    {48, 'h', 51, 49}, {51, 'j', 51, 52},  {54, 'h', 52, 55},  {57, 'j', 52, 58},  {60, 'h', 53, 61},
    {63, 'j', 53, 64}, {67, 'p', 0, 68},   {70, 'h', 62, 71},  {73, 'J', 62, 74},  {81, 't', 0, 82},
    {86, 't', 0, 87},  {89, 't', 0, 90},   {92, 't', 0, 93},   {95, 't', 0, 96},   {101, 'p', 0, 102},
    {104, 'p', 0, 105}, {107, 'p', 0, 108}, {110, 'p', 0, 111},
};

// Battle modes {mode, last league mode (0 keeps it), arrival 3, chat return}.
struct BattleMode {
    int mode;
    int lastLeague;
    bool arrival3;
    bool chatReturn;
};
// Every mode here ends in goToBattle(); the columns only set what must be known afterwards. Mode
// 37, for example, stores 39 as the last league mode and marks the chat return. No row sets both
// arrival 3 and the chat return, which write the same static.
constexpr BattleMode kBattleModes[] = {
    {23, 22, false, false}, {33, 0, false, false},  {37, 39, false, true},  {40, 39, false, true},
    {43, 45, false, true},  {46, 45, false, true},  {50, 0, true, false},   {53, 0, true, false},
    {56, 0, true, false},   {59, 0, true, false},   {62, 0, true, false},   {65, 0, true, false},
    {72, 0, false, false},  {75, 0, false, false},  {83, 0, false, false},  {88, 0, false, false},
    {91, 0, false, false},  {94, 0, false, false},  {97, 0, false, false},  {103, 0, false, false},
    {106, 0, false, false}, {109, 0, false, false}, {112, 0, false, false}, {116, 0, false, false},
    {121, 120, false, false}, {126, 0, false, false}, {128, 0, false, false}, {130, 0, false, false},
    {132, 0, false, false}, {135, 0, true, false},  {137, 0, true, false},  {139, 0, true, false},
    {141, 0, true, false},  {143, 0, true, false},  {145, 0, true, false},
};

// Without a current player the answer is false, so the leader is then chosen by hand on the Leader
// screen.
bool isDefenseDeck(int battleKind) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mBattleEventSchedule.isDefenseDeckBattle(static_cast<EIrudMode>(battleKind));
}

// Takes the track as a member function pointer so that the null test for the sound manager stands
// in one place; without a manager nothing plays.
void playMusic(void (Sound::SoundManager::*play)()) {
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) (sound->*play)();
}

void playPrebattle() {
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playBGM("BGM_PREBATTLE", 0.7f, 0.f);
}

// Switched off when a lobby opens and on again by returnToChat() and the leaveTo functions. A new
// way out of the lobby has to restore it too.
void immediateReentry(bool on) {
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->setEnableImmediatelyUntouchReentry(on);
}

// The screen classes of the ghost lists other than the friend's.
bool isOtherGhostScreen(AuiScreen kind) {
    return kind == AuiScreen::AloneGhost || kind == AuiScreen::Ghost || kind == AuiScreen::RevengeGhost;
}

// The free battle pass items of the room kinds 1 to 3.
constexpr int kFreePassItems[] = {21, 22, 23};

// Clears the chosen and the displayed trophy together, so that neither the list nor the detail
// starts from an old choice.
void forgetTrophies() {
    AuiTrophy::sTrophyID = -1;
    AuiTrophyDetail::sDisplayTrophyID = -1;
}

// The bar's touch menu, when it is open.
void closeBarMenu() {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    // The bar may stand as either of two building types, so both are looked up.
    for (const EBuildingType kind : {BUILDING_TYPE_BAR_LOWER, BUILDING_TYPE_BAR_UPPER}) {
        BldgTouchBase* bar = town->getBldgTouchCtrlPtr(kind, 1);
        if (bar && bar->isMenuOpen()) bar->closeMenu();
    }
}
}  // namespace

// Null for modes without a row, such as 15, 19 and 113. setMode() then keeps the row it had.
const AuiCtrl::ModeRow* AuiCtrl::findRow(int mode) {
    for (const ModeRow& row : kModeTable)
        if (row.mode == mode) return &row;
    return nullptr;
}

// A kind at or beyond Count is ignored, which keeps the index inside the table. Setting a kind
// again replaces its maker.
void AuiCtrl::setScreenFactory(AuiScreen screen, ScreenFactory factory) {
    if (screen < AuiScreen::Count) sFactories[static_cast<int>(screen)] = factory;
}

AuiCtrl::ScreenFactory AuiCtrl::getScreenFactory(AuiScreen screen) {
    return screen < AuiScreen::Count ? sFactories[static_cast<int>(screen)] : nullptr;
}

// Viewer mode never carries over from an earlier lobby. As make() constructs the object and runs
// its first mode in one go, a value set before create() is lost; a caller has to set it
// afterwards.
AuiCtrl::AuiCtrl() : Singleton<AuiCtrl>(this) { sbViewerMode = false; }

// Every road out of the lobby has released the screen already; a screen
// still held here goes down with the interface layer it sits in.
AuiCtrl::~AuiCtrl() {
    // Gives back the hold taken in createUIImpl(), without detaching the screen from its parent.
    if (mpCurrentScreen) mpCurrentScreen->release();
}

// Common part of the create functions. The old lobby is taken down before the new one is tried, so
// after a failed init() there is no lobby at all, and the null result tells the caller so.
AuiCtrl* AuiCtrl::make(int mode, uint64_t chatRoomID, uint64_t roomHostID, bool rematch) {
    // A live one gives way: it leaves the scene and ends with the frame
    // (deleting it outright would leave its parent a dangling child).
    if (AuiCtrl* old = mpInstance) {
        old->releaseGUI();
        // Cleared by hand because the old object lives on until the frame ends, while the new one
        // registers itself as the instance right away.
        mpInstance = nullptr;
        old->removeSelf();
    }
    auto* ctrl = new AuiCtrl();
    // Has to precede init(), which already builds the first screen.
    ctrl->mbLeagueRematch = rematch;
    if (!ctrl->init(mode, chatRoomID, roomHostID)) {
        // Deleting outright is possible here because init() fails only before the object has a
        // screen or a parent.
        delete ctrl;
        return nullptr;
    }
    // From here the interface layer's hold keeps the lobby alive, and removing it from that layer
    // is what ends it.
    ctrl->autorelease();
    if (MainController* town = MainController::mpInstance) town->addNodeToGUILayer(ctrl);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    return ctrl;
}

// The collabo flag is false while the first screen is made and stays false for a lobby opened this
// way. Only a failed creation puts the old value back, so that a later attempt still finds it.
AuiCtrl* AuiCtrl::create(int mode, uint64_t chatRoomID, uint64_t roomHostID) {
    remember(mode);
    ensureRequestController();
    const bool collabo = sbCollabo;
    sbCollabo = false;
    AuiCtrl* ctrl = make(mode, chatRoomID, roomHostID, false);
    if (!ctrl) sbCollabo = collabo;
    return ctrl;
}

// Unlike create(), this drops the collabo flag for good and records 1001 rather than the league
// mode, which goes to make() as the real first mode.
AuiCtrl* AuiCtrl::createLeagueRematchingUI(int leagueMode, uint64_t chatRoomID, uint64_t roomHostID) {
    remember(kRematchMode);
    sbCollabo = false;
    AuiCtrl* ctrl = make(leagueMode, chatRoomID, roomHostID, true);
    if (ctrl) ensureRequestController();
    return ctrl;
}

// Opens mode 66 through create() and then undoes two of its effects: the collabo flag, which
// create() clears, gets its value back so that back() can return to the collabo page, and the
// recorded mode 66 is overwritten with 1002.
AuiCtrl* AuiCtrl::createSubdueSelectStageUI(uint64_t chatRoomID, uint64_t roomHostID) {
    const bool collabo = sbCollabo;
    AuiCtrl* ctrl = create(kSubdueSelectFirstMode, chatRoomID, roomHostID);
    sbCollabo = collabo;
    remember(kSubdueSelectMode);
    return ctrl;
}

// Needs the basis window to exist. The two checks come before anything is built, so a false result
// leaves nothing behind but the bare object.
bool AuiCtrl::init(int mode, uint64_t chatRoomID, uint64_t roomHostID) {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || !engine::Node::init()) return false;
    frame->open(true, true, true);
    // Stored before the mode is entered, as setMode() compares against it to recognise a back
    // press that should end in the chat.
    mEntryModes[0] = mode;
    setMode(mode, 0);
    // Stored after the first mode, which so sees no chat.
    mChatRoomID = chatRoomID;
    mRoomHostID = roomHostID;
    // createUIImpl() starts no music while the previous mode is 0, so the music for the opening
    // screen is started here, unless that screen brings its own.
    if (!mpCurrentScreen || !mpCurrentScreen->hasSpecialSoundBGM()) playPrebattle();
    immediateReentry(false);
    // A nonzero host means the lobby was opened for a known room, so an entry for that host is
    // made at once with placeholder names and the default leader.
    if (roomHostID != 0) {
        if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance)
            req->createNearParent(0, " ", AuiActCmdCtrl::kDefaultLeaderUnitID, " ", 0,
                                  static_cast<long long>(roomHostID));
    }
    return true;
}

void AuiCtrl::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void AuiCtrl::onExit() {
    unscheduleUpdate();
    engine::Node::onExit();
}

// Keeps its own copy of both switches: update() acts on a button only if the lobby allows it and
// the window reports a press.
void AuiCtrl::setBackCloseEnable(bool back, bool close) {
    mbBackEnabled = back;
    mbCloseEnabled = close;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(back, close);
}

// Swaps the requested mode for 113, the return to the chat, when the lobby came from a chat room
// and is to go back there after the battle.
void AuiCtrl::setBackModeForChat(int mode, int argument) {
    if (mChatRoomID != 0 && mbChatReturnAfterBattle) mode = 113;
    setMode(mode, argument);
}

void AuiCtrl::removeSelf() {
    // Kept to the frame's end: the caller may still be running in it.
    retain();
    removeFromParent();
    autorelease();
}

// With touches false only the field runs again while input stays locked, which suits a step back
// to another lobby screen. With true the player gets the town back fully.
void AuiCtrl::resumeTown(bool touches) {
    CastleTownMain* town = CastleTownMain::mpInstance;
    if (!town) return;
    town->PauseField(false);
    if (!touches) return;
    town->setTouchEnabled(true);
    town->getTouchesController().setMoveLockOff();
}

// Drops the press in both places that remember it; otherwise the next frame's update() would see
// the same press again and step back twice.
void AuiCtrl::cleanUpButtons() {
    if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->clearPushed();
}

void AuiCtrl::replaceBattleScene() {
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->setEnableForegroundReentry(false);
    if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->sceneChangeProc();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = BattleSceneWaiting::scene();
    if (!director || !scene) return;
    AddChildSystemLayer(scene);
    engine::TransitionScene* moving = CreateTransition(scene);
    // When no transition could be made, the battle scene replaces the current one directly.
    director->replaceScene(moving ? static_cast<engine::Scene*>(moving) : scene);
}

// The order of the tests matters. Mode 0 is idle, for example while the battle scene takes over;
// mode 4 waits for the error dialog and ignores the back and close buttons; closed shops are
// noticed next, then the buttons, and a marked battle last. After a mode change the function
// returns, because the lobby may have left the scene.
void AuiCtrl::update(float) {
    if (mCurrentMode == 0) return;
    if (mCurrentMode == 4) {
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) {
            setMode(3, 0);
            resumeTown(true);
        }
        return;
    }
    RubyShopCtrl* rubyShop = RubyShopCtrl::mpInstance;
    // The shop counts as finished when it is gone, or when its result is no longer 1 and it agrees
    // to close. The lobby then returns to the mode that opened it: opened from 26, the current
    // mode is 5 and the previous 26, so 26 is entered again and its screen rebuilt.
    if (mCurrentMode == 5 && (!rubyShop || (rubyShop->getResult() != 1 && rubyShop->tryClose()))) {
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
        // Makes setMode() mark the rebuilt screen as entered by back.
        mbBackPressed = true;
        setMode(mPrevMode, 0);
        mModeArgument = 0;
        return;
    }
    if (mCurrentMode == 6 && !ShopCtrl::mpInstance) {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
        setMode(mPrevMode, 0);
        mModeArgument = 0;
        return;
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        if (mbBackEnabled && frame->isBackPushed()) {
            back();
            return;
        }
        if (mbCloseEnabled && frame->isClosePushed()) {
            closeLobby();
            return;
        }
    }
    if (!mbBattle) return;
    // Cleared first, so that one goToBattle() is judged once, whether it leads to the battle or to
    // the error.
    mbBattle = false;
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (gBattleClientInfo.battleMode != Battle::BattleMode::None) {
        // Must be set before the scene change below, while the battle's client data is still being
        // prepared.
        if (siRoomMode == 4) gBattleClientInfo.setFromRendezvousEnabled(true);
        // Idles update() while the transition runs; otherwise buttons could still change the mode
        // behind it.
        mCurrentMode = 0;
        if (req) req->clearGhostList();
        replaceBattleScene();
        return;
    }
    // The entry failed: show why, then wait in mode 4.
    const int code = req ? req->getAccResult() : -1;
    engine::Node* layer = CslTownBasisWindow::mpInstance;
    // Negative results are shifted into positive numbers for the dialog: a result of -1, also used
    // when there is no request controller, is shown as 998. Results of zero and above are passed
    // on as they are.
    if (code < 0) ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code + 999, layer, nullptr, nullptr);
    else if (code == kSubdueNotPeriodCode)
        ErrorDialog::createWithErrorCode("DLT_MSG_subdue_not_priod", -1, layer, nullptr, nullptr);
    else ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, layer, nullptr, nullptr);
    setMode(4, 0);
    if (req) req->clearGhostList();
    setBackCloseEnable(true, true);
}

// The special cases come before the mode table, and the first that matches wins. Each path clears
// the pressed buttons, or the same press would count again in the next frame.
void AuiCtrl::back() {
    if (!mpCurrentRow) {
        cleanUpButtons();
        return;
    }
    if (mCurrentMode == 117 && ExchangeCtrl::sbJumpToStadium) {
        leaveToExchange();
        cleanUpButtons();
        return;
    }
    // A lobby opened from the collabo page goes back to that page. Mode 67 is excepted because it
    // is one step further in: from 67 the table leads to 66, and only the next press leaves for
    // the page.
    if (sbCollabo && mCurrentMode != 67) {
        sbCollabo = false;
        if (MainController* town = MainController::mpInstance) town->openCollabo();
        cleanUpButtons();
        releaseGUI();
        removeSelf();
        return;
    }
    // Rows 5 and 6 have 2 as their back entry, but the shops do not use it here; they return to
    // the mode that was current when they opened.
    if (mCurrentMode == 5 || mCurrentMode == 6) {
        cleanUpButtons();
        if (mCurrentMode == 6) {
            if (ShopCtrl* shop = ShopCtrl::mpInstance) shop->externalClose();
        } else {
            // A shop still busy keeps the lobby waiting behind it.
            if (RubyShopCtrl* rubyShop = RubyShopCtrl::mpInstance; rubyShop && !rubyShop->tryClose()) return;
            if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
        }
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
        mbBackPressed = true;
        setMode(mPrevMode, 0);
        mModeArgument = 0;
        cleanUpButtons();
        return;
    }
    if (backByScreen()) {
        cleanUpButtons();
        return;
    }
    mbBackPressed = true;
    setMode(mpCurrentRow->back, 0);
    cleanUpButtons();
}

// Undoes what the present screen did to the town or to the selection. False lets back() go on to
// the row's back mode; true means the mode has been changed here already. The order of the
// branches counts: the trophy list in mode 76 also has 7 as its back mode, but takes the trophy
// branch and leaves the town paused.
bool AuiCtrl::backByScreen() {
    const AuiScreen kind = getCurrentScreenKind();
    if (kind == AuiScreen::FriendGhost) {
        resumeTown(true);
    } else if (isOtherGhostScreen(kind)) {
        // Their lists lie over the paused town: nothing more to undo.
    } else if (kind == AuiScreen::Trophy) {
        forgetTrophies();
    } else if (sbViewerMode && kind == AuiScreen::Lg1CPol) {
        // A watcher skips the league steps and lands in the room selection. The back flag is not
        // raised, so setMode() does not take this for a return to the chat.
        setMode(25, 0);
        return true;
    } else if (mpCurrentRow->back == 7) {
        resumeTown(false);
    } else if (mpCurrentRow->back == 3) {
        resumeTown(true);
    }
    return false;
}

// Close leads to mode 3, the town, for nearly every row; rows 23 and 24 hold 0, for which
// setMode() changes nothing. A ruby shop that refuses to close keeps the lobby open.
void AuiCtrl::closeLobby() {
    if (mCurrentMode == 5) {
        if (RubyShopCtrl* rubyShop = RubyShopCtrl::mpInstance; rubyShop && !rubyShop->tryClose()) {
            cleanUpButtons();
            return;
        }
    }
    if (mCurrentMode == 76 || mCurrentMode == 77) forgetTrophies();
    if (mCurrentMode == 6) {
        if (ShopCtrl* shop = ShopCtrl::mpInstance) shop->externalClose();
    }
    // Read by leaveToTown(), which then also closes the battle reports and the bar's menu; a plain
    // step back leaves those open.
    mbClosedByClose = true;
    if (mpCurrentRow) {
        // Comes before the mode change because leaveToTown() does not resume the field itself.
        resumeTown(true);
        setMode(mpCurrentRow->close, 0);
    }
    cleanUpButtons();
}

void AuiCtrl::releaseGUI() {
    if (!mpCurrentScreen) return;
    BuiBase* screen = mpCurrentScreen;
    // The member is emptied before the screen is detached, so code that runs during the removal
    // finds no current screen. The lobby's own hold keeps the object valid up to the release.
    mpCurrentScreen = nullptr;
    screen->removeFromParent();
    screen->release();
}

// The caller must have called releaseGUI() first, since the pointer is overwritten without a
// release. A direct creation leaves the background picture and the music as they are.
void AuiCtrl::createUIImpl(AuiScreen screen, bool direct) {
    ScreenFactory factory = getScreenFactory(screen);
    BuiBase* made = factory ? factory() : nullptr;
    mpCurrentScreen = made;
    mCurrentScreenKind = screen;
    if (!made) return;
    made->retain();
    if (direct) return;
    // Tested after the factory has run, so a picture put up while the screen was being made stays
    // if the screen claims a background of its own.
    if (!made->hasSpecialBG()) removeSpecialBG();
    if (mPrevMode != 0 && !made->hasSpecialSoundBGM()) playPrebattle();
}

// Only marks the battle. update() does the scene change or reports the error in a later pass, once
// the caller has returned.
void AuiCtrl::goToBattle() {
    releaseGUI();
    mbBattle = true;
}

// Skips the leader choice. Only the mode number changes and the row stays that of the leader step,
// so back passes over the skipped step: from 29 reached this way, row 28 leads to 27, where row 29
// would lead to 28 and be sent forward again.
void AuiCtrl::leaderFromDefence(int next) {
    mCurrentMode = next;
    releaseGUI();
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->setLeaderUnitIDFromDefenseUnits();
    // The next mode's screen, as the other leader steps make it (71 also
    // marks the return to the chat).
    dispatch();
}

// The current mode stays the leader step's own; the target is only noted in mLeaderNextMode.
void AuiCtrl::plainLeaderStep(int next) {
    mLeaderNextMode = next;
    releaseGUI();
    createUIImpl(AuiScreen::Leader);
}

void AuiCtrl::hostLeaderStep(int battleKind, int next) {
    if (isDefenseDeck(battleKind)) {
        leaderFromDefence(next);
        return;
    }
    // The versus hosts start with no room code and no chosen room host.
    if (mCurrentMode == 48 || mCurrentMode == 54 || mCurrentMode == 60) {
        mRoomCode = -1;
        AuiActCmdCtrl::mSelectedParent.mUserID = 0;
    }
    plainLeaderStep(next);
}

// Three things spare a joiner the choice: a room with a fixed leader, a defence deck battle, or
// watching only, which counts just for rows of kind 'j'.
void AuiCtrl::joinerLeaderStep(int battleKind, int next, bool viewerTest) {
    if (mbRoomFixedLeader || isDefenseDeck(battleKind) || (viewerTest && sbViewerMode)) {
        leaderFromDefence(next);
        return;
    }
    plainLeaderStep(next);
}

// A trophy that names a leader unit (an ID above 0) imposes it and goes straight to the next mode;
// otherwise the player chooses. As in leaderFromDefence(), the row is left unchanged for the back
// button.
void AuiCtrl::trophyLeaderStep(int next) {
    const int unit = AuiActCmdCtrl::sSelectedTrophyInfo.mLeaderUnitID;
    if (unit <= 0) {
        plainLeaderStep(next);
        return;
    }
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->setLeaderUnitID(unit);
    releaseGUI();
    mCurrentMode = next;
    dispatch();
}

// Leaves the room's ID in statics of the town, which survive the change to the battle scene while
// this object does not.
void AuiCtrl::markChatReturn() {
    if (!mbChatReturnAfterBattle || mChatRoomID == 0) return;
    CastleTownMain::msEntryUISituation = 5;
    CastleTownMain::msEntryChatID = mChatRoomID;
}

// The room's ID is read after removeSelf(), which works because the lobby lives to the end of the
// frame.
void AuiCtrl::returnToChat() {
    resumeTown(true);
    releaseGUI();
    removeSelf();
    playMusic(&Sound::SoundManager::playChatBGM);
    MainController* town = MainController::mpInstance;
    if (ChatCtrl* chat = ChatCtrl::create(town, mChatRoomID)) {
        if (town) town->addNodeToGUILayer(chat);
        chat->open(true);
    }
    immediateReentry(true);
}

void AuiCtrl::leaveToFriendDetail() {
    releaseGUI();
    removeSelf();
    if (FriendCtrl::sDetailMode == FriendCtrl::kDetailModeTown) playMusic(&Sound::SoundManager::playTownBGM);
    else playMusic(&Sound::SoundManager::playChatBGM);
    if (FriendCtrl* detail = FriendCtrl::recreateDetailUI()) {
        if (MainController* town = MainController::mpInstance) town->addNodeToGUILayer(detail);
        // The detail was reopened on its own, so the way from it to the friend list is shut.
        detail->mbListReachable = false;
    }
    immediateReentry(true);
}

void AuiCtrl::leaveToReports() {
    playMusic(&Sound::SoundManager::playTownBGM);
    releaseGUI();
    removeSelf();
    UIBtlReport::create();
    immediateReentry(true);
}

void AuiCtrl::leaveToExchange() {
    removeSpecialBG();
    releaseGUI();
    removeSelf();
    ExchangeCtrl::create(ExchangeCtrl::kModeStadium, true);
    immediateReentry(true);
}

void AuiCtrl::leaveToTown() {
    // The kind has to be read while the screen is still held, so this comes before releaseGUI().
    if (getCurrentScreenKind() == AuiScreen::Help) AuiHelp::quitProc();
    removeSpecialBG();
    releaseGUI();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
    if (mbClosedByClose) {
        if (UIBtlReport* reports = UIBtlReport::mpInstance) reports->close();
        closeBarMenu();
    }
    engine::log("AuiCtrl: back to the town");
    playMusic(&Sound::SoundManager::playTownBGM);
    immediateReentry(true);
    siRoomMode = 0;
    removeSelf();
}

// The single entrance for mode changes. The test for the chat comes before the test for 0, so back
// from an entry mode returns to the chat even when its row holds 0. Mode 113 does so from
// anywhere, as for back from mode 99.
void AuiCtrl::setMode(int mode, int argument) {
    if (CsltUICodeDialog* dialog = CsltUICodeDialog::mpInstance) dialog->removeFromParent();
    // Back from an entry mode of a lobby opened from a chat, or mode 113,
    //    returns to that chat.
    const bool entryMode = mCurrentMode == mEntryModes[0] || mCurrentMode == mEntryModes[1] ||
                           mCurrentMode == mEntryModes[2];
    if ((mChatRoomID != 0 && mbBackPressed && entryMode) || mode == 113) {
        if (mode == 113) {
            if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(true, true);
        }
        returnToChat();
        return;
    }
    // The press is turned into a mark for the screen about to be made and then consumed, so that
    // it cannot colour a later mode change.
    mbEnteredByBack = mbBackPressed && mode != 0;
    mbBackPressed = false;
    // A back or close entry of 0 ends here, which makes that button do nothing in modes such as
    // 11.
    if (mode == 0) return;
    mPrevMode = mCurrentMode;
    // Mode 2 stands for the back mode of the present row: from mode 8 it becomes 7. Without a row
    // it becomes 0, which dispatch() ignores.
    if (mode == 2) {
        mCurrentMode = mpCurrentRow ? mpCurrentRow->back : 0;
        mModeArgument = 0;
    } else {
        mCurrentMode = mode;
        mModeArgument = argument;
    }
    // A mode without a row keeps the last one, so the pointer is never reset to null here.
    if (const ModeRow* row = findRow(mCurrentMode)) mpCurrentRow = row;
    dispatch();
}

// Searches the leader steps, then the battles, then the modes with an action of their own, and
// last the plain screens. The tables share no mode, so the first match settles it; a mode found
// nowhere does nothing.
void AuiCtrl::dispatch() {
    const int mode = mCurrentMode;
    if (mode < 3 || mode > 145) return;
    for (const LeaderMode& l : kLeaderModes) {
        if (l.mode != mode) continue;
        switch (l.kind) {
        case 'p': plainLeaderStep(l.next); break;
        case 'h':
            // The league host in viewer mode watches instead.
            if (mode == 21 && sbViewerMode) {
                // Set directly rather than through setMode(), which keeps the row of 21: its close
                // entry leads to the town, while row 24 has 0.
                mCurrentMode = 24;
                releaseGUI();
                createUIImpl(AuiScreen::Lg1CPol);
                break;
            }
            hostLeaderStep(l.battleKind, l.next);
            break;
        case 'j': joinerLeaderStep(l.battleKind, l.next, true); break;
        case 'J': joinerLeaderStep(l.battleKind, l.next, false); break;
        default: trophyLeaderStep(l.next); break;
        }
        return;
    }
    for (const BattleMode& b : kBattleModes) {
        if (b.mode != mode) continue;
        if (b.lastLeague) sLastLeagueMode = b.lastLeague;
        if (b.arrival3) CastleTownMain::msEntryUISituation = 3;
        if (b.chatReturn) markChatReturn();
        goToBattle();
        return;
    }
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    switch (mode) {
    case 3: leaveToTown(); return;
    case 4:
        removeSpecialBG();
        releaseGUI();
        return;
    case 5:
        removeSpecialBG();
        releaseGUI();
        if (MainController* town = MainController::mpInstance) town->openShop(3, true, false);
        return;
    case 6:
        removeSpecialBG();
        releaseGUI();
        if (MainController* town = MainController::mpInstance) town->openUnitConditionUpShop(mConditionUnit);
        return;
    case 7:
        ExchangeCtrl::sbJumpToStadium = false;
        siRoomMode = 0;
        releaseGUI();
        createUIImpl(AuiScreen::Top);
        return;
    case 11:
        if (req) req->sendCmd_attackGhost1vs1(false);
        return;
    case 14:
        if (req) req->sendCmd_attackFriendGhost();
        return;
    case 18:
        if (req) req->sendCmd_attackGhost1vs1(true);
        return;
    case 68:
        miSubdueParent = 1;
        if (req) {
            if (mbSpecialSubdue) req->sendCmd_attackSpecialSubdueStart();
            else req->sendCmd_attackSubdueStart();
        }
        return;
    case 15: leaveToFriendDetail(); return;
    case 19: leaveToReports(); return;
    case 30:
        // Leaves at once, without the checks of the next frame.
        mbBattle = false;
        replaceBattleScene();
        if (req) req->clearGhostList();
        mCurrentMode = 0;
        return;
    case 79:
    case 80:
    case 122: return;
    default: break;
    }
    if (const ScreenMode* s = findScreenMode(mode)) {
        // These modes belong to no room kind; with 0 getFreeBattlePassCount() also answers 0.
        if (mode == 8 || mode == 9 || mode == 12 || mode == 16 || mode == 76) siRoomMode = 0;
        if (mode == 71) {
            miSubdueParent = 2;
            markChatReturn();
        }
        if (mode == 74) miSubdueParent = 0;
        if (mode == 16) mbRevenge = false;
        if (mode == 77) {
            // The detail's pictures replace what the list left in the caches.
            engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
            engine::TextureCache::getInstance()->removeUnusedTextures();
        }
        releaseGUI();
        // The trophy detail and the stadium of the town's arrival are made directly.
        createUIImpl(s->screen, mode == 78 || mode == 119);
    }
}

// False leaves the caller's string untouched.
bool AuiCtrl::getChatRoomName(std::string& out) const {
    if (mChatRoomName.empty()) return false;
    out = mChatRoomName;
    return true;
}

// The name is kept for screens made later, and a Multi screen already showing is told at once.
void AuiCtrl::setChatRoomName(const std::string& name) {
    mChatRoomName = name;
    if (getCurrentScreenKind() == AuiScreen::Multi) mpCurrentScreen->onChatRoomNameChanged(name);
}

bool AuiCtrl::isBattleModeLeague2VS2(int value) {
    return value == Battle::GetWebBattleModeValue(Battle::BattleMode::League, Battle::SubMode::TwoVsTwo, 2);
}

bool AuiCtrl::isBattleModeLeague3VS3(int value) {
    return value == Battle::GetWebBattleModeValue(Battle::BattleMode::League, Battle::SubMode::ThreeVsThree, 3);
}

// The room kind picks the item and the item picks the counter: kind 2 gives item 22, and 22 - 21
// reads counter 1. Other kinds, 4 among them, have no free pass.
int AuiCtrl::getFreeBattlePassCount() const {
    if (siRoomMode < 1 || siRoomMode > 3) return 0;
    // Items 21 to 23, which the item list fills into counters of their own.
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->mItemCount5[kFreePassItems[siRoomMode - 1] - 21] : 0;
}

// False only for a record that was found but carries stage 0. With no record the pointer is null
// and the result is true, so test mpSubdueStage before using it.
bool AuiCtrl::setSubdueRecord(int stageID) {
    mpSubdueStage = DataBase::MasterData::sharedMasterData()->mMasterSubdueStageArray.getRecord(stageID);
    return !mpSubdueStage || mpSubdueStage->stageID != 0;
}

// The picture gets a tag, by which getSpecialBG() finds it again; no pointer is kept. Without a
// window, a file name or a loadable picture nothing changes.
void AuiCtrl::setSpecialBG(const char* file) {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    engine::Node* background = frame ? frame->getBackgroundNode() : nullptr;
    if (!background || !file || !*file) return;
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) return;
    picture->setTag(kSpecialBGTag);
    const engine::Size size = picture->getContentSize();
    if (size.width > 0.f && size.height > 0.f) {
        // Covers the window, the overflow cut evenly on both sides.
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        // The larger ratio wins, so no edge stays bare. For a window of 960 by 640 and a picture
        // of 1000 by 500 the ratios are 0.96 and 1.28; at 1.28 it becomes 1280 by 640, with 160
        // cut off on each side.
        picture->setScale(std::max(win.width / size.width, win.height / size.height));
        picture->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
    }
    background->addChild(picture, 0);
}

engine::Sprite* AuiCtrl::getSpecialBG() const {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    engine::Node* background = frame ? frame->getBackgroundNode() : nullptr;
    return background ? dynamic_cast<engine::Sprite*>(background->getChildByTag(kSpecialBGTag)) : nullptr;
}

void AuiCtrl::removeSpecialBG() {
    if (engine::Sprite* picture = getSpecialBG()) picture->removeFromParent();
}

// Only the Multi screen has a camera to move for the tutorial; for any other screen the answer is
// 0.
int AuiCtrl::tutorialCameraMove(int step, float x) {
    if (getCurrentScreenKind() != AuiScreen::Multi) return 0;
    return mpCurrentScreen->tutorialCameraMove(step, x);
}

// Acts only when the named screen is the one showing, so a call for a screen already replaced does
// not change its successor.
void AuiCtrl::setScrollEnabled(bool enabled, const char* screenName) {
    if (!screenName) return;
    const std::string name = screenName;
    const AuiScreen kind = getCurrentScreenKind();
    if ((name == "AuiMulti" && kind == AuiScreen::Multi) || (name == "AuiSelRoom" && kind == AuiScreen::SelRoom))
        mpCurrentScreen->setScrollInertiaEnabled(enabled);
}

}  // namespace CslTown
