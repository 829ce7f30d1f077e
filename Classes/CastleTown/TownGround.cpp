/*
 * Draws the town's sky, ground, side wall and road as rows of identical sprites, and puts the
 * cannon on the field relative to the vault building. setupWallAndGround looks up the road and
 * side wall skins and hands them to reformWallAndGroundByBuguCastleID, which builds sky and ground
 * itself and passes the other two to their own functions. Those, like reformCannon2, first take
 * the node kept by the controller off the field and then store its replacement; if the skin or its
 * frame can't be used, the kept pointer stays null. The vault's node must exist before the cannon
 * is built.
 */
#include "CastleTown/TownGround.h"

#include <string>

#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Shader/MonochromaticSpriteBatchNode.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace CslTown {

namespace {

constexpr int kSeasonValueID = 543;
// Width covered beyond the field: the strips start 600 or 800 left of its origin, and the rest
// runs past the right edge.
constexpr float kStripRunOver = 1600.f;
constexpr float kSparkleSeconds = 0.8f;
// Both colours share the same RGB, so a fade between them changes only the alpha.
const engine::Color4B kOpaqueWhite(255, 255, 255, 255);
const engine::Color4B kClearWhite(255, 255, 255, 0);

// May be null, so each caller here tests the result before reading a table.
DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// A batch of copies of `frameName` from `start` rightwards, `step` apart;
// null when the texture or the frame is missing.
MonochromaticSpriteBatchNode* makeStrip(MainController& controller, const std::string& texture,
                                        const std::string& frameName, engine::Point start, float step,
                                        float spriteWidth) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) {
        engine::log("CastleTown: the strip frame \"%.80s\" is not loaded", frameName.c_str());
        return nullptr;
    }
    if (texture.empty() || !isLoadableAssetName(texture)) return nullptr;
    const int count = stripSpriteCount(controller.getFieldSize().width, spriteWidth);
    MonochromaticSpriteBatchNode* batch = MonochromaticSpriteBatchNode::create(texture.c_str(), count);
    if (!batch) return nullptr;
    for (int i = 0; i < count; ++i) {
        MonochromaticSprite* sprite = MonochromaticSprite::createWithSpriteFrame(frame);
        // Positions come from i, not from the number of children, so a sprite that fails leaves a
        // gap and the others keep their places.
        if (!sprite) continue;
        sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
        sprite->setPosition(engine::Point(start.x + step * static_cast<float>(i), start.y));
        batch->addChild(sprite);
    }
    return batch;
}

// Puts one particle node on each sprite of the strip. A sprite's position is used directly as a
// field position, which holds because makeStrip leaves the batch itself unmoved. The particles go
// in at 2, above the strip's 1.
void sparkleStrip(MainController& controller, engine::Node* strip, const engine::Size& size) {
    for (engine::Node* sprite : strip->getChildren()) {
        setMonoColorToNodeList({sprite}, kOpaqueWhite, kClearWhite, kSparkleSeconds);
        AEAnm::ParticleBatchNode* sparkle =
            AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("PCSTKira", size, 1.f);
        if (!sparkle) continue;
        sparkle->lockOfCache(true);
        sparkle->setPosition(sprite->getPosition());
        controller.addNodeToFieldLayer(sparkle, 2);
    }
}

// Looks a skin up and rejects one of another type, so a road skin's ID passed for the side wall
// gives null instead of the wrong picture. IDs of 0 or less mean no skin.
const DataBase::MasterBuguCastle* skinOfType(int skinID, int type) {
    const DataBase::MasterData* m = master();
    if (!m || skinID <= 0) return nullptr;
    const DataBase::MasterBuguCastle* skin = m->mMasterBuguCastleArray.getMasterBuguCastleWithID(skinID, false);
    return skin && skin->type == type ? skin : nullptr;
}

void loadSkinSheet(const DataBase::MasterBuguCastle& skin) {
    // A skin without a sheet name is no error here; its frames must then be in the cache already.
    if (skin.plist.empty()) return;
    const std::string sheet = skin.plist + ".plist";
    if (isLoadableAssetName(sheet)) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

// The side wall (type 2) or the road (type 1) strip of a skin.
engine::Node* skinStrip(MainController& controller, int skinID, int type, float baseY, float lift, bool sparkle) {
    const DataBase::MasterBuguCastle* skin = skinOfType(skinID, type);
    if (!skin) return nullptr;
    loadSkinSheet(*skin);
    const std::string frameName = "CST_" + (type == DataBase::MasterBuguCastle::EType_SideWall ? skin->wallTex
                                                                                             : skin->roadTex);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) {
        engine::log("CastleTown: the strip frame \"%.80s\" is not loaded", frameName.c_str());
        return nullptr;
    }
    // Whole units keep the step between copies integral: a frame 127.5 wide is placed every 127
    // units, so neighbours overlap slightly instead of leaving a gap. A width below 1 becomes 0
    // and is refused on the check below.
    const float w = static_cast<float>(static_cast<int>(frame->getOriginalSize().width));
    const float h = static_cast<float>(static_cast<int>(frame->getOriginalSize().height));
    if (w <= 0.f) return nullptr;
    // Sprites are anchored at their centre, so adding h / 2 puts the bottom edge at baseY + lift.
    // A side wall 120 high gets its centre at 628 + 60 + 20 = 708 and its bottom at 648.
    MonochromaticSpriteBatchNode* strip =
        makeStrip(controller, skin->texAtlus, frameName, engine::Point(-600.f, baseY + h / 2.f + lift), w, w);
    if (!strip) return nullptr;
    if (sparkle) sparkleStrip(controller, strip, engine::Size(w, h));
    controller.addNodeToFieldLayer(strip, 1);
    return strip;
}

}  // namespace

// The cast drops the fraction and the 1 makes up for it. A field 2000 wide with sprites of 100
// gives 3600 / 100 + 1 = 37; starting at -600, the last centre lies at 3000. The width check
// prevents a division by zero.
int stripSpriteCount(float fieldWidth, float spriteWidth) {
    if (spriteWidth <= 0.f) return 0;
    return static_cast<int>((fieldWidth + kStripRunOver) / spriteWidth) + 1;
}

const char* skyFrameName(int season) { return season == 1 ? "CST_sky_snow" : "CST_sky01"; }

int sideWallSkinID() {
    int skin = 0;
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
        skin = player->mBuguCastles.getEquipBuguCastleID(DataBase::MasterBuguCastle::EType_SideWall);
        // Nothing equipped: the record for the player's wall level supplies the skin, if it names
        // one. Otherwise the result stays 0, which skinOfType turns into no strip.
        if (skin < 1) {
            const DataBase::MasterData* m = master();
            const DataBase::MasterWall* wall =
                m ? m->mMasterWallArray.getRecord(player->mCastleInfo.mSideWallLv, false) : nullptr;
            if (wall && wall->sideBguCslID >= 1) skin = wall->sideBguCslID;
        }
    }
    return skin;
}

void setupWallAndGround(MainController& controller, bool back, bool road, bool sideWall) {
    reformWallAndGroundByBuguCastleID(controller, back, road, sideWall, getBuguCastleID(BUILDING_TYPE_CENTER_WALL),
                                      sideWallSkinID(), false);
}

void reformWallAndGroundByBuguCastleID(MainController& controller, bool back, bool road, bool sideWall,
                                       int roadSkinID, int sideWallSkinID, bool sparkle) {
    if (!back && !road && !sideWall) return;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("CST_back.plist");
    if (back) {
        const DataBase::MasterData* m = master();
        // Without master data the season is 0, which selects the ordinary sky.
        const int season = m ? m->mMasterValueArray.getRecordValueByID(kSeasonValueID, true) : 0;
        const struct {
            const char* frame;
            bool sky;
        } rows[] = {{skyFrameName(season), true}, {"CST_back01", false}};
        for (const auto& row : rows) {
            engine::SpriteFrame* frame = frames->spriteFrameByName(row.frame);
            if (!frame) {
                engine::log("CastleTown: the strip frame \"%s\" is not loaded", row.frame);
                continue;
            }
            const float w = frame->getOriginalSize().width, h = frame->getOriginalSize().height;
            // The sky's bottom edge sits at 732 and the ground's at -242, whatever the frame
            // height: a sky 300 high is centred at 882, a ground 900 high at 208. The step of w -
            // 0.5 below makes neighbours overlap by half a unit.
            const float y = row.sky ? 732.f + h / 2.f : h / 2.f - 242.f;
            if (engine::Node* strip = makeStrip(controller, "CST_back.png", row.frame, engine::Point(-800.f, y),
                                                w - 0.5f, w))
                controller.addNodeToFieldLayer(strip, 1);
        }
    }
    if (sideWall) reformSideWall2(controller, sideWallSkinID, sparkle);
    if (road) reformCenterRoad2(controller, roadSkinID, sparkle);
}

void reformSideWall2(MainController& controller, int skinID, bool sparkle) {
    // The old strip goes before the new skin is checked, so an ID of 0 removes the wall. Clearing
    // the pointer straight after the removal keeps the controller from holding a detached node
    // while skinStrip runs.
    if (engine::Node* old = controller.getSideWallStrip()) old->removeFromParent();
    controller.setSideWallStrip(nullptr);
    controller.setSideWallStrip(
        skinStrip(controller, skinID, DataBase::MasterBuguCastle::EType_SideWall, 628.f, 20.f, sparkle));
}

void reformCenterRoad2(MainController& controller, int skinID, bool sparkle) {
    // Same order as in reformSideWall2; a road skin that can't be drawn leaves the field without a
    // road strip.
    if (engine::Node* old = controller.getRoadStrip()) old->removeFromParent();
    controller.setRoadStrip(nullptr);
    controller.setRoadStrip(
        skinStrip(controller, skinID, DataBase::MasterBuguCastle::EType_CenterWall, 321.f, 0.f, sparkle));
}

void reformCannon2(MainController& controller, int skinID, bool sparkle) {
    // Removal comes before all checks, so an unknown skin, a missing vault or a missing frame
    // leaves no cannon.
    if (engine::Node* old = controller.getCannonSprite()) old->removeFromParent();
    controller.setCannonSprite(nullptr);
    const DataBase::MasterBuguCastle* skin = skinOfType(skinID, DataBase::MasterBuguCastle::EType_Cannon);
    if (!skin) return;
    loadSkinSheet(*skin);
    BuildingNode* vault = controller.getBldgNode(BUILDING_TYPE_VAULT, 0);
    if (!vault) return;
    MonochromaticSprite* cannon = MonochromaticSprite::createWithSpriteFrameName(skin->cannonTex.c_str());
    if (!cannon) {
        engine::log("CastleTown: the cannon frame \"%.80s\" is not loaded", skin->cannonTex.c_str());
        return;
    }
    // A fixed offset from the vault: with the vault at (1000, 300) the cannon is centred at (1543,
    // 1159). It is a child of the field, not of the vault, so it won't follow if the vault moves
    // later.
    const engine::Point at(vault->getPositionX() + 543.f, vault->getPositionY() + 859.f);
    cannon->setAnchorPoint(engine::Point(0.5f, 0.5f));
    cannon->setPosition(at);
    controller.addNodeToFieldLayer(cannon, ObjNode::calcZOrder(at.y) + 1000);
    controller.setCannonSprite(cannon);
    if (!sparkle) return;
    engine::Point effectAt = at;
    if (AEAnm::ParticleBatchNode* kira =
            AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("PCSTKira", engine::Size(100.f, 100.f), 1.f)) {
        kira->lockOfCache(true);
        kira->setPosition(engine::Point(at.x + 50.f, at.y - 400.f));
        controller.addNodeToFieldLayer(kira, 5001);
        // The level-up effect is placed from the sparkle when there is one. For a cannon at (1543,
        // 1159) the sparkle is at (1593, 759) and the effect at (1593, 859); without a sparkle the
        // effect is at (1543, 1259).
        effectAt = kira->getPosition();
    }
    setMonoColorToAll(cannon, kOpaqueWhite, kClearWhite, kSparkleSeconds);
    if (EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect("MENU_eff_Lvup01")) {
        effect->setScale(2.f);
        effect->setPosition(engine::Point(effectAt.x, effectAt.y + 100.f));
        controller.addNodeToFieldLayer(effect, 5000);
    }
}

// Unlike reformCannon2 with a bad ID, a level without a record or skin changes nothing here, and
// the present cannon stays.
void reformCannon(MainController& controller, int cannonLevel, bool sparkle) {
    const DataBase::MasterData* m = master();
    const DataBase::MasterCannon* cannon = m ? m->mMasterCannonArray.getRecord(cannonLevel, false) : nullptr;
    if (cannon && cannon->cannonBguCslID > 0) reformCannon2(controller, cannon->cannonBguCslID, sparkle);
}

}  // namespace CslTown
