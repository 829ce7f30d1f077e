// The battle scenes' tournament panel: one of the bracket table, the
// waiting card and the champion's ceremony, always at z 30.
#include "Animation/CreateInfo.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/TournamentBracket.h"
#include "Battle/Scene/UITournament.h"
#include "Util/Sound/SoundManager.h"

using BtlClient::UITournamentTable;

// Null without a panel. The table setters below do nothing when this returns null, so they may be
// called at any stage.
BtlClient::UITournamentTable* BattleSceneBase::getTournamentTable() const {
    return tournamentPanel != nullptr ? tournamentPanel->classUITournamentTable() : nullptr;
}

void BattleSceneBase::removeTournamentPanel() {
    // The member is a plain pointer to a child, so it is cleared together with the removal;
    // otherwise it could refer to a freed panel.
    if (tournamentPanel != nullptr) tournamentPanel->removeFromParent();
    tournamentPanel = nullptr;
}

void BattleSceneBase::initUITournamentTable(int userCount, const std::string& json, int) {
    UITournamentTable* table = getTournamentTable();
    // An existing table is kept and just refilled from the JSON; userCount matters for a new one
    // alone. Any other panel is removed first, since one pointer serves all kinds of panel.
    if (table == nullptr) {
        removeTournamentPanel();
        table = UITournamentTable::create(userCount);
        // The former panel is already gone here, so a failed creation leaves the scene with no
        // panel.
        if (table == nullptr) return;
        addChild(table, kZOrderTournamentPanel);
        tournamentPanel = table;
    }
    table->setByJson(json);
}

void BattleSceneBase::setCountDownOnUITournamentTable(int n) {
    if (UITournamentTable* table = getTournamentTable()) table->dispCountDown(n);
}

void BattleSceneBase::setEntryButtonsOnUITournamentTableEnable(bool on) {
    if (UITournamentTable* table = getTournamentTable()) table->setEntryButtonsEnabled(on);
}

void BattleSceneBase::setDispMarkerOnNextMatchUserOfTournament(int a, int b) {
    if (UITournamentTable* table = getTournamentTable()) table->dispNextMatchMarker(a, b);
}

void BattleSceneBase::setWinLoseEffectOnTournamentTable(int a, int b) {
    if (UITournamentTable* table = getTournamentTable()) table->dispWinLoseEffect(a, b);
}

void BattleSceneBase::setEvenLvOnUITournamentTable(bool on) {
    // The organiser's own table is where the setting is changed, so the value coming in is applied
    // to the other players' tables.
    if (gBattleClientInfo.tournamentParent) return;
    if (UITournamentTable* table = getTournamentTable()) table->changedEvenLv(on);
}

void BattleSceneBase::initUITournamentWaiting() {
    removeTournamentPanel();
    BtlClient::UITournamentWaiting* panel = BtlClient::UITournamentWaiting::createToWating();
    if (panel == nullptr) return;
    addChild(panel, kZOrderTournamentPanel);
    tournamentPanel = panel;
}

bool BattleSceneBase::isDispRewardByWinnerUserID(const std::string& json, const char* key, unsigned userID) {
    return BtlClient::IsDispRewardByWinnerUserID(json, key, userID);
}

void BattleSceneBase::initUITournamentCeremony(unsigned, const std::string& text) {
    // The saved tournament ID is cleared before the panel is built, so it goes even if the panel
    // cannot be created.
    BtlClient::ClearLastTournamentIDToSaveData();
    removeTournamentPanel();
    const BtlClient::TournamentCeremony ceremony = BtlClient::ReadTournamentCeremony(text);
    AEAnm::CreateInfo info;
    info.setModelName(ceremony.modelName);
    // The champion's model is dressed one piece at a time, each pair naming a location and the
    // item's index there.
    for (const auto& [location, index] : ceremony.equipment) info.addEquipItem(location, index);
    BtlClient::UITournamentWinner* panel =
        BtlClient::UITournamentWinner::create(ceremony.champion, info, ceremony.prizes);
    if (panel != nullptr) {
        addChild(panel, kZOrderTournamentPanel);
        tournamentPanel = panel;
    }
    // Music and fanfare do not depend on the panel; without a sound manager they are skipped.
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) {
        s->stopBGM();
        s->playSE("SE_VICTORY", 1.f, 0.f);
    }
}
