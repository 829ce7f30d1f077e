/*
 * Pairs each kind of display task with the fields that kind uses. Callers can go through the
 * static Make functions, which pass the work to the private helpers or to code in the .cpp file; a
 * reader looks at task first and then reads the same fields that the maker filled. Fields a maker
 * does not set keep their zero or empty defaults. Nothing here checks this pairing, so a maker and
 * the code that reads its kind must be changed together.
 */
#pragma once
// One thing the battle scene must show outside the field (a logo, the clock,
// a score, the summon bar, a shout, a tournament panel), queued by the
// client executor and taken by the scene from the front, in order. A plain
// value: a kind, a user, a team, a few integers and one text.

#include <cstdint>
#include <string>

namespace BtlClient {

// Holds no pointers, so a queued task stays readable even when the unit or user it names is gone
// by the time the scene takes it.
class DisplayLayerTask {
public:
    // The numbers are written out, with 47 unused; a new kind needs a free number and a maker that
    // fills its fields.
    enum Task : int {
        None = 0,
        ReadyUnit = 1,
        ReadyField = 2,
        ReadySoundBank = 3,
        DecisionUnitEffect = 4,
        CountDown = 5,
        StartBattleLogo = 6,
        FinishBattleLogo = 7,
        InitUnitSelectLayer = 8,
        DispUnitSelectLayer = 9,
        ChangeClock = 10,
        ChangeScore = 11,
        ChangeGetKeen = 12,
        ChangeCastleHp = 13,
        ChangeSummonRange = 14,
        ChangeCannonRange = 15,
        ChangeCostB = 16,
        ChangeUsers = 17,
        WarningMessage = 18,
        Shout = 19,
        DecoratedShout = 20,
        MissionIcon = 21,
        ContinuanceCountDown = 22,
        ContinuanceUpdateStatus = 23,
        ErrorDialog = 24,
        AppendDebugLog = 25,
        CannotSummonUnit = 26,
        PlaySpecialBgm = 27,
        DispResult = 28,
        ZeusEffectDark = 29,
        DispSkillIkasumi = 30,
        DispIkasumiEffectOnName = 31,
        DispIkasumiDelete = 32,
        RuinClockStartAlarm = 33,
        RuinClockGhostMove = 34,
        ChangeDeckInfoForReplay = 35,
        DispDeckForReplay = 36,
        DispNKHCostChange = 37,
        TournamentTable = 38,
        TournamentCountDown = 39,
        TournamentSetEntryButtonsEnabled = 40,
        TournamentNextMatch = 41,
        TournamentResultMatch = 42,
        TournamentEvenLv = 43,
        TournamentDispCeremony = 44,
        DispLeaderSkillEffect = 45,
        DraculaThunderEffect = 46,
        StruggleUIProc = 48,
        StruggleDispOffCostBall = 49,
        ChangeLeaderMarkForStadium = 50,
        DispBadgeOnUnitIcon = 51,
    };

    // The warning texts of kind 18.
    enum Message : int {
        // These values run from 0 without gaps because GetMessage uses them as indices into its
        // table of text IDs; a new one goes at the end of both.
        SummonCostShortage = 0,
        SummonOutOfArea = 1,
        SummonLimitCount = 2,
        SummonDisableOnBuildingBase = 3,
        ShootCannonCostShortage = 4,
        ShootCannonOutOfArea = 5,
        SummonNkhCostShortage = 6,
        LanternOutOfArea = 7,
        LanternCostShortage = 8,
        SummonKorOutOfArea = 9,
    };

    // Gives a task of kind None with zeros and no text.
    DisplayLayerTask() = default;
    // Explicit, so that a bare Task value does not turn into a whole task by accident where one is
    // expected.
    explicit DisplayLayerTask(Task kind) : task(kind) {}

    // The text of a warning from the text tables; empty for an unknown one.
    static std::string GetMessage(Message message);

    static DisplayLayerTask MakeReadyUnit(unsigned userID, int unitID);
    // The kind says it all here: no field but task is set.
    static DisplayLayerTask MakeReadyField() { return DisplayLayerTask(ReadyField); }
    static DisplayLayerTask MakeReadySoundBank() { return DisplayLayerTask(ReadySoundBank); }
    static DisplayLayerTask MakeDecisionUnitEffect() { return DisplayLayerTask(DecisionUnitEffect); }
    static DisplayLayerTask MakeCountDown(int n) { return withValue(CountDown, n); }
    static DisplayLayerTask MakeStartBattleLogo() { return DisplayLayerTask(StartBattleLogo); }
    // value 1 when seconds were left, 0 when the clock ran out.
    static DisplayLayerTask MakeFinishBattleLogo(int team, bool timeLeft);
    static DisplayLayerTask MakeInitUnitSelectLayer(unsigned userID) { return withUser(InitUnitSelectLayer, userID); }
    // Flags travel as 1 or 0 in value, since the task has no bool field.
    static DisplayLayerTask MakeDispUnitSelectLayer(bool show) { return withValue(DispUnitSelectLayer, show ? 1 : 0); }
    // Carries no time, so the reader has to get the clock's value elsewhere.
    static DisplayLayerTask MakeChangeClock() { return DisplayLayerTask(ChangeClock); }
    static DisplayLayerTask MakeChangeScore(int team, int score) { return withTeamValue(ChangeScore, team, score); }
    static DisplayLayerTask MakeChangeGetKeen(int team, int keen) { return withTeamValue(ChangeGetKeen, team, keen); }
    static DisplayLayerTask MakeChangeCastleHp(int team, int hp, int maxHp);
    // The 0 is a filler for value; this kind tells only which team's range changed.
    static DisplayLayerTask MakeChangeSummonRange(int team) { return withTeamValue(ChangeSummonRange, team, 0); }
    static DisplayLayerTask MakeChangeCannonRange(int team) { return withTeamValue(ChangeCannonRange, team, 0); }
    // The gauge effect: 0 none, 1 replenish, 2 lost.
    static DisplayLayerTask MakeChangeCostB(int effect) { return withValue(ChangeCostB, effect); }
    static DisplayLayerTask MakeChangeUsers() { return DisplayLayerTask(ChangeUsers); }
    // Message is an unscoped enum and so converts to int by itself; a reader has to cast value
    // back to Message for GetMessage.
    static DisplayLayerTask MakeWarningMessage(Message message) { return withValue(WarningMessage, message); }
    static DisplayLayerTask MakeShout(unsigned userID, const std::string& text) { return withText(Shout, userID, text); }
    static DisplayLayerTask MakeDecoratedShout(unsigned userID, const std::string& text) {
        return withText(DecoratedShout, userID, text);
    }
    static DisplayLayerTask MakeMissionIcon(unsigned userID, int value) { return withUserValue(MissionIcon, userID, value); }
    static DisplayLayerTask MakeContinuanceCountDown(int n) { return withValue(ContinuanceCountDown, n); }
    static DisplayLayerTask MakeContinuanceUpdateStatus() { return DisplayLayerTask(ContinuanceUpdateStatus); }
    static DisplayLayerTask MakeErrorDialog(int code) { return withValue(ErrorDialog, code); }
    // User 0 is a filler, as the text alone matters for this kind.
    static DisplayLayerTask MakeAppendDebugLog(const std::string& text) { return withText(AppendDebugLog, 0, text); }
    static DisplayLayerTask MakeCannotSummonUnit(int unitID);
    static DisplayLayerTask MakePlaySpecialBgm(const std::string& name) { return withText(PlaySpecialBgm, 0, name); }
    static DisplayLayerTask MakeDispResult() { return DisplayLayerTask(DispResult); }
    // Each value in thousandths, truncated toward zero.
    static DisplayLayerTask MakeZeusEffectDark(float a, float b, float c, float d);
    static DisplayLayerTask MakeDispSkillIkasumi(int value) { return withValue(DispSkillIkasumi, value); }
    static DisplayLayerTask MakeDispIkasumiEffectOnName(unsigned userID, int frames) {
        return withUserValue(DispIkasumiEffectOnName, userID, frames);
    }
    static DisplayLayerTask MakeDispIkasumiDelete() { return DisplayLayerTask(DispIkasumiDelete); }
    static DisplayLayerTask MakeRuinClockStartAlarm(int kind) { return withValue(RuinClockStartAlarm, kind); }
    static DisplayLayerTask MakeRuinClockGhostMove(unsigned userID, int frames) {
        return withUserValue(RuinClockGhostMove, userID, frames);
    }
    static DisplayLayerTask MakeChangeDeckInfoForReplay(unsigned userID, int unitID);
    static DisplayLayerTask MakeDispDeckForReplay(unsigned userID, int deckIndex) {
        return withUserValue(DispDeckForReplay, userID, deckIndex);
    }
    static DisplayLayerTask MakeDispNKHCostChange(unsigned userID, int state) {
        return withUserValue(DispNKHCostChange, userID, state);
    }
    static DisplayLayerTask MakeTournamentTable(int mode, const std::string& json);
    static DisplayLayerTask MakeTournamentCountDown(int n) { return withValue(TournamentCountDown, n); }
    static DisplayLayerTask MakeTournamentSetEntryButtonsEnabled(bool on) {
        return withValue(TournamentSetEntryButtonsEnabled, on ? 1 : 0);
    }
    // The first number goes into value and the second into value2, so their order matters to the
    // reader.
    static DisplayLayerTask MakeTournamentNextMatch(int a, int b) { return withValues(TournamentNextMatch, a, b); }
    static DisplayLayerTask MakeTournamentResultMatch(int a, int b) { return withValues(TournamentResultMatch, a, b); }
    static DisplayLayerTask MakeTournamentEvenLv(bool on) { return withValue(TournamentEvenLv, on ? 1 : 0); }
    static DisplayLayerTask MakeTournamentDispCeremony(unsigned userID, const std::string& text) {
        return withText(TournamentDispCeremony, userID, text);
    }
    static DisplayLayerTask MakeDispLeaderSkillEffect(unsigned userID) { return withUser(DispLeaderSkillEffect, userID); }
    static DisplayLayerTask MakeDraculaThunderEffect(int count) { return withValue(DraculaThunderEffect, count); }
    static DisplayLayerTask MakeStruggleUIProc() { return DisplayLayerTask(StruggleUIProc); }
    static DisplayLayerTask MakeStruggleDispOffCostBall() { return DisplayLayerTask(StruggleDispOffCostBall); }
    static DisplayLayerTask MakeChangeLeaderMarkForStadium(unsigned userID, int unitID);
    static DisplayLayerTask MakeDispBadgeOnUnitIcon(unsigned userID, int deckIndex) {
        return withUserValue(DispBadgeOnUnitIcon, userID, deckIndex);
    }

    // Decides how the other fields are to be read, so a reader must test it first.
    Task task = None;
    // Stays 0 when the task names no user.
    uint32_t userID = 0;
    // Holds a unit ID in the makers that set it.
    int32_t param = 0;
    // 0 is the default, so it counts as a team only for the kinds made with one.
    int32_t teamIndex = 0;
    // A number, a 0 or 1 flag or a Message, depending on the kind.
    int32_t value = 0;
    // The second number of a pair, such as the castle's largest hit points beside the current ones
    // in value.
    int32_t value2 = 0;
    // This and value4 are filled for ZeusEffectDark alone.
    int32_t value3 = 0;
    int32_t value4 = 0;
    // The task's own copy of the text, so the caller's string may go away.
    std::string text;

private:
    // The helpers build on one another: withValues and withTeamValue start from withValue, and
    // withUserValue and withText from withUser.
    static DisplayLayerTask withValue(Task kind, int v);
    static DisplayLayerTask withValues(Task kind, int v, int v2);
    static DisplayLayerTask withUser(Task kind, unsigned user);
    static DisplayLayerTask withUserValue(Task kind, unsigned user, int v);
    static DisplayLayerTask withTeamValue(Task kind, int team, int v);
    static DisplayLayerTask withText(Task kind, unsigned user, const std::string& t);
};

}  // namespace BtlClient
