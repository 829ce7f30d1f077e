#pragma once
// The debug menu: the hub of the development tools, a scene of its own with
// one colour layer and a column menu whose table follows whether a player
// is signed in (or the switch mode). No game screen opens it; the tools it
// opens come back to it through DebugLayer::scene().

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Menu;
class Node;
class Scene;
}  // namespace engine

class DebugLayer : public engine::LayerColor {
public:
    // The offline battle's user when nobody has signed in.
    static constexpr unsigned kOfflineUserID = 999998;
    // The count label shows from this update on.
    static constexpr int kCountLabelFrame = 11;
    static constexpr int kMenuZ = 10;

    static engine::Scene* scene();
    static DebugLayer* create();
    ~DebugLayer() override;
    bool init() override;

    void initMenu();
    void removeMenu();
    void reinitMenu();
    void initLabels() {}
    void updateLabels();
    engine::LabelTTF* addLabel(const std::string& text, const engine::Point& anchor, const engine::Point& position,
                               const engine::Color3B& colour);
    static void setColorToMenuItem(engine::Menu* menu, int tag, const engine::Color3B& colour);
    void update(float dt) override;

    // --- The entries
    void menuPevraTestParticle(engine::Ref* sender);
    void menuRemoveSaveData(engine::Ref* sender);
    void intoCastle(engine::Ref* sender);
    void menuAccountSelector(engine::Ref* sender);
    void menuChrViewer(engine::Ref* sender);
    void menuTrophyViewer(engine::Ref* sender);
    void menuCharaBadgeViewer(engine::Ref* sender);
    void menuSoundTest(engine::Ref* sender);
    void menuTestCastletown(engine::Ref* sender);
    void menuTestGetAssetList(engine::Ref* sender);
    void menuTestDownload(engine::Ref* sender);
    void menuTestLoadFileInZip(engine::Ref*) {}
    void menuClearUserID(engine::Ref* sender);
    void menuTestBattleSceneOffline(engine::Ref* sender);
    void menuTestBattleSceneWaiting(engine::Ref* sender);
    void menuTestBattleSceneAudience(engine::Ref* sender);
    void menuTestTournament8EntryParent(engine::Ref* sender);
    void menuTestTournament8EntryChild(engine::Ref* sender);
    void menuDebugSwitchOnOff(engine::Ref* sender);
    void menuDebugSwitchItem(engine::Ref* sender);
    void menuPevraTest03Scroll(engine::Ref* sender);
    void menuPushDeployUnit(engine::Ref* sender);
    void menuTestConnectToDorrinVM(engine::Ref* sender);
    void menuTestBtlEntryDebugRoomClear(engine::Ref* sender);
    void menuLeakCheck(engine::Ref* sender);
    void menuPevraSubjugationEditor(engine::Ref*) {}
    void menuPevraGhostStruggleEditor(engine::Ref*) {}
    void menuDebugCheckMstValue(engine::Ref*) {}
    void menuVideoSharingTest(engine::Ref*) {}
    // An answer of the HTTP manager's form; lets the held busy node go.
    void deleteUserCallback(void* answer, int status, const char* text, void* userData);

    engine::Menu* getMenu() const { return mpMenu; }
    engine::LabelTTF* getCountLabel() const { return mpCountLabel; }
    bool isSignedIn() const { return mbSignedIn; }
    bool isSwitchMode() const { return mbSwitchMode; }

protected:
    DebugLayer() = default;

private:
    // The waiting scene in place of this one, with the system nodes.
    static void openBattleWaiting();
    void onlineBattle(const char* name, bool audience);
    void tournamentEntry(bool parent);
    // A tool of a later build: said, nothing opened.
    static void notBuilt(const char* tool);

    engine::Size mWinSize;
    engine::Menu* mpMenu = nullptr;              // a child
    engine::LabelTTF* mpUserIDLabel = nullptr;   // none is made
    engine::LabelTTF* mpCountLabel = nullptr;    // a child, from the 11th update
    engine::Node* mpBusyNode = nullptr;          // held
    bool mbSwitchMode = false;
    bool mbSignedIn = false;
    int mFrames = 0;
};
