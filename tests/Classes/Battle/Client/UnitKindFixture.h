#pragma once
// Unit kinds on a shown battle field: units of a kind made through the
// factory and known to the executor, their skill steps sent as the
// simulation sends them (optionally with the notice's user), and the
// pictures they make found again on the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/PlayerInfo.h"
#include "DamageFloorFixture.h"
#include "Util/Rand.h"
#include "support/JsonText.h"

namespace executortest {

class UnitKindFixture : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        Util::InitPresentationRand(7);
        skill.nskillStartEffect = 0;
        unitInfo.skill = &skill;
        unitInfo.skillName = "SKILL";
        // The field's middle at the screen's middle: positional sounds are heard.
        field->setPosition(engine::Point(240.f, 40.f) - BtlClient::kindkit::layerPoint(FXYH(10.f, 5.f, 0.f)));
    }

    static AEAnm::CreateInfo request(const char* model, int team) {
        AEAnm::CreateInfo info;
        info.setModelName(model);
        info.setTeam(team);
        info.setSex(1);
        info.addEquipItem("Main", 1);
        info.addEquipItem("Head", 3);
        // Frame swaps on, for the models whose parts show conditions.
        info.setPataAnmEnabled(true);
        return info;
    }
    // A unit of `kind` on the field at `pos`, known to the executor as the viewer's (team 1) or the other's.
    template <class T = BtlClient::DrawNodeChr>
    T* unit(uint32_t id, const char* model, int kind, int team = 1, FXYH pos = FXYH(10.f, 5.f, 0.f),
            int unitID = 10000, int size = 1) {
        executor->appendObjectData(id, BtlClient::ObjectData::CreateChr(team == 1 ? kViewer : kOther, id, team));
        BtlClient::DrawNodeChr* node = BtlClient::DrawNodeChr::create(
            executor.get(), id, request(model, team), static_cast<DataBase::NeoSkillAction>(kind), unitID, size, 0);
        if (!node) return nullptr;
        node->setBattleFieldPos(pos);
        field->addChild(node);
        return dynamic_cast<T*>(node);
    }
    // A skill notice of the node's own kind; with a user, the notice carries it.
    void step(BtlClient::DrawNodeChr* node, int stepNo, int p1 = 0, int p2 = 0, unsigned user = 0) {
        const auto& records = executor->getObjectDataMap();
        const auto found = records.find(node->getObjectID());
        BattleServerCmd::CmdNeoSkillEffect cmd(user, node->getObjectID(), node->getNeoSkillAction(), stepNo, p1, p2);
        node->OnNeoSkillEffect(node->getNeoSkillAction(), stepNo, p1, p2, &unitInfo,
                               found == records.end() ? nullptr : found->second, user ? &cmd : nullptr);
    }
    // The viewer's deck holds unit 10000, so that notices through the executor find its units' records.
    void buildViewerDeck() {
        CslTown::UpdateCurrentUserWithJson(testkit::parseJson(R"({"unit":[{"unitID":10000,"lv":1}]})"));
        std::unique_ptr<CmdBase> deck(framed(new BattleServerCmd::CmdBuildDeck(), 1, 0));
        auto* build = static_cast<BattleServerCmd::CmdBuildDeck*>(deck.get());
        build->userID = kViewer;
        build->setUnitIDs({10000});
        ASSERT_TRUE(executor->execServerCmd(deck.get(), nullptr));
    }
    // A viewer's unit of the deck's unit 10000.
    BtlClient::DrawNodeChr* deckUnit(uint32_t id, const char* model, int kind, FXYH pos = FXYH(10.f, 5.f, 0.f)) {
        BtlClient::DrawNodeChr* node = unit(id, model, kind, 1, pos);
        executor->getObjectDataMap().at(id)->unitID = 10000;
        return node;
    }
    // A skill notice through the executor.
    bool notice(uint32_t id, int kind, int stepNo, int p1 = 0, int p2 = 0, unsigned user = kViewer) {
        BattleServerCmd::CmdNeoSkillEffect cmd(user, id, kind, stepNo, p1, p2);
        return executor->execServerCmd(&cmd, nullptr);
    }
    static std::string current(const BtlClient::DrawNodeChr* node) { return node->getChrNode()->getCurrentAnmName(); }
    // The extra models under `parent` playing `anm`.
    static std::vector<AEAnm::AnmNode*> modelsPlaying(const engine::Node* parent, const std::string& anm) {
        std::vector<AEAnm::AnmNode*> found;
        for (engine::Node* child : parent->getChildren()) {
            auto* model = dynamic_cast<AEAnm::AnmNode*>(child);
            if (model && model->getCurrentAnmName() == anm) found.push_back(model);
        }
        return found;
    }
    // Field holders whose picture plays one of `anms`.
    std::vector<BtlClient::BattleFieldPosNode*> holdersPlaying(std::initializer_list<const char*> anms) const {
        std::vector<BtlClient::BattleFieldPosNode*> found;
        for (engine::Node* child : field->getChildren()) {
            auto* holder = dynamic_cast<BtlClient::BattleEffectNode*>(child);
            if (!holder) continue;
            for (const char* anm : anms) {
                if (!modelsPlaying(holder, anm).empty()) {
                    found.push_back(holder);
                    break;
                }
            }
        }
        return found;
    }
    static int count(const std::vector<std::string>& cues, const std::string& cue) {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }

    DataBase::MasterSkill skill;
    DataBase::UnitInfo unitInfo;
};

}  // namespace executortest
