/*
 * Draws the beans' whole life from server commands: the throw, the cursor, the blink, being eaten,
 * the team swap and the explosion. addDrawNode() builds the model and cursor hidden, and
 * OnDamageFloorEffect() picks the step by p1. Sizes are gathered beforehand: command 2 sets the
 * burst's scale and setExplosionOffsetOnFloor() the blast's offset and the flying beans' size, and
 * explode() uses them later. The burst and cloud are children of the floor, while the flying beans
 * go on the field layer.
 */
#include "Battle/Client/DrawNodeDamageFloorOniBeans.h"

#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr float kFrame = 1.f / 30.f;
// Offsets in column, row and height. The row part is 0, so the beans spread in an upright hexagon,
// and explode() multiplies each offset by effectScale: at 1.75 the side beans end 4.375 columns
// away.
const FXYH kFlyingBeans[DrawNodeDamageFloorOniBeans::kFlyingBeanCount] = {
    FXYH(1.25f, 0.f, 1.25f), FXYH(-1.25f, 0.f, 1.25f), FXYH(2.5f, 0.f, 0.f),
    FXYH(-2.5f, 0.f, 0.f),   FXYH(1.25f, 0.f, -1.25f), FXYH(-1.25f, 0.f, -1.25f),
};
// Extra flight time of each flying bean.
const float kFlyingBeanExtraSec[DrawNodeDamageFloorOniBeans::kFlyingBeanCount] = {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};

// The key is the name the caller later plays, anm the animation behind it. Callers check the
// result for null.
AEAnm::AnmNode* oneAnmModel(const char* key, const char* anm) {
    AEAnm::UseAnmMap map;
    map[key] = anm;
    return AEAnm::AnmNode::createUnit("ONI", map);
}
}  // namespace

OniBeansEffectNode* OniBeansEffectNode::create() {
    auto* node = new OniBeansEffectNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // The node is handed over unowned, so the caller must add it to a parent to keep it.
    node->autorelease();
    return node;
}

// Looks the bean up by tag instead of keeping a pointer, since the end of the flight removes it
// and may come first in a long frame.
void OniBeansEffectNode::fadeFlyingBeans() {
    if (engine::Node* bean = getChildByTag(kBeanTag)) bean->runAction(engine::FadeTo::create(0.1f, 128));
}

bool DrawNodeDamageFloorOniBeans::addDrawNode(int) {
    AEAnm::UseAnmMap map;
    map["beans01"] = "ONI_mame01";
    map["beans02"] = "ONI_mame02";
    map["beans03"] = "ONI_mame03";
    model = AEAnm::AnmNode::createUnit("ONI", map);
    // Without the beans' model the floor fails to build; a missing cursor is tolerated, and the
    // later code checks for it.
    if (!model) return false;
    model->setVisible(false);
    if (!isViewerTeam()) mirrorModel();
    addChild(model, 0);
    const char* cursorAnm = isViewerTeam() ? "ONI_cursor01" : "ONI_cursor01B";
    if (AEAnm::AnmNode* cursor = AEAnm::AnmNode::createUnit("ONI", std::string(cursorAnm))) {
        cursor->tryAnm(cursorAnm);
        cursor->setVisible(false);
        addChild(cursor, kCursorZOrder, kCursorTag);
    }
    return true;
}

void DrawNodeDamageFloorOniBeans::setVisibleOniBeansAndCursor(bool beans, bool cursor) {
    if (model) model->setVisible(beans);
    if (engine::Node* node = getCursor()) node->setVisible(cursor);
}

// A unit of size 1 gives flying beans at 0.9, size 3 at 1.3 and any other size at 1. Takes effect
// at the next explode().
void DrawNodeDamageFloorOniBeans::setExplosionOffsetOnFloor(const engine::Point& point, int unitSize) {
    explosionOffset = point;
    bulletScale = unitSize == 1 ? 0.9f : unitSize == 3 ? 1.3f : 1.f;
}

// Adds a quarter per level above 3 and has no upper limit: level 4 gives 1.75, level 5 gives 2 and
// level 7 gives 2.5.
float DrawNodeDamageFloorOniBeans::effectScaleOfLevel(int level) {
    if (level <= 3) return 1.5f;
    if (level == 4) return 1.75f;
    if (level == 5) return 2.f;
    return 2.f + static_cast<float>(level - 5) * 0.25f;
}

void DrawNodeDamageFloorOniBeans::OnSetEndAnm() {
    setVisibleOniBeansAndCursor(false, false);
    removeChildByTag(kCursorTag);
    finish();
}

void DrawNodeDamageFloorOniBeans::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        // The throw: p2 and p3 are the target column and row, p4 the flight time in frames. The
        // cursor stays hidden until command 2.
        case 1:
            if (model) {
                runAction_Move(FXYH(mirroredColumn(cmd->p2), static_cast<float>(cmd->p3), 0.f),
                               static_cast<float>(cmd->p4) * kFrameSec);
                model->tryAnm2("beans01", "beans03");
                setVisibleOniBeansAndCursor(true, false);
            }
            break;
        case 2:
            setVisibleOniBeansAndCursor(true, true);
            // p2 is a percentage, so 120 gives 1.2; zero or less falls back to 1.5.
            explosionScale = static_cast<float>(cmd->p2) * 0.01f;
            if (explosionScale <= 0.f) explosionScale = 1.5f;
            break;
        case 5:
            if (model) {
                auto* blink = engine::RepeatForever::create(
                    engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeOut::create(0.05f),
                                             engine::FadeIn::create(0.05f), nullptr));
                // Tagged so that command 7 can stop this endless action; one cycle lasts 0.2
                // seconds.
                blink->setTag(kBlinkActionTag);
                model->runAction(blink);
            }
            break;
        case 6:
            setEndAnm(floorType);
            break;
        case 7:
            setVisibleOniBeansAndCursor(true, false);
            if (model) {
                model->tryAnm("beans02");
                model->stopActionByTag(kBlinkActionTag);
                // The blink may have been stopped halfway through a fade, so the beans are brought
                // back to full opacity.
                model->runAction(engine::FadeIn::create(0.1f));
                model->runAction(engine::Sequence::create(
                    engine::JumpTo::create(0.5f, engine::Point(0.f, 0.f), 160.f, 1),
                    engine::CallFunc::create([this] { dispOffBeansAfterEaten(); }), nullptr));
            }
            break;
        case 9:
            // Swapped before the blast, so that everything explode() runs already sees the new
            // team.
            swapTeam();
            explode(cmd->p2, cmd->p3, cmd->p4);
            break;
        case 8:
            explode(cmd->p2, cmd->p3, cmd->p4);
            break;
        case 10:
            setVisibleOniBeansAndCursor(false, false);
            break;
        case 11:
            swapTeam();
            break;
        default:
            break;
    }
}

// Moves the floor to the blast's cell first, because the burst and cloud are its children and take
// their place from it.
void DrawNodeDamageFloorOniBeans::explode(int column, int row, int level) {
    const FXYH at(mirroredColumn(column), static_cast<float>(row), 0.f);
    effectScale = effectScaleOfLevel(level);
    setBattleFieldPos(at);

    struct Blast {
        const char* key;
        const char* anm;
        float scale;
        float life;
    };
    // The burst takes the scale from command 2, the cloud the one from the level. Each removes
    // itself when its life is over.
    for (const Blast& blast : {Blast{"beansExp", "ONI_plant_exp", explosionScale, 0.4f},
                               Blast{"beansEff", "ONI_plant_eff", effectScale, 0.5f}}) {
        AEAnm::AnmNode* node = oneAnmModel(blast.key, blast.anm);
        if (!node) continue;
        node->setPosition(explosionOffset);
        node->setAnmLoopEnabled(false);
        node->tryAnm(blast.key);
        node->setScale(blast.scale);
        node->runAction(engine::Sequence::create(engine::DelayTime::create(blast.life), engine::RemoveSelf::create(),
                                                 nullptr));
        addChild(node, 0);
    }

    if (engine::Node* layer = DrawNodeManager::sharedManager()->getDrawNodeParent()) {
        for (int i = 0; i < kFlyingBeanCount; ++i) {
            AEAnm::AnmNode* bean = oneAnmModel("beansBullet", "ONI_tama");
            OniBeansEffectNode* holder = bean ? OniBeansEffectNode::create() : nullptr;
            if (!holder) continue;
            bean->setScale(bulletScale);
            bean->setVisible(true);
            bean->setAnmLoopEnabled(true);
            bean->setPosition(explosionOffset);
            bean->tryAnm("beansBullet");
            holder->setBattleFieldPos(at);
            holder->updateZOrder();
            holder->addChild(bean, holder->getLocalZOrder(), OniBeansEffectNode::kBeanTag);
            layer->addChild(holder, holder->getLocalZOrder());
            // One random value serves both sequences below, which keeps flight and fade in step.
            // With r = 0.05 the flight lasts 0.25 seconds and the fade starts at 0.15, so its 0.1
            // seconds end on arrival.
            const float r = Util::PresentationRandf(0.1f) + kFlyingBeanExtraSec[i];
            const FXYH& d = kFlyingBeans[i];
            const FXYH to(at.x + d.x * effectScale, at.y + d.y * effectScale, at.h + d.h * effectScale);
            holder->runAction(engine::Sequence::create(MoveTo::create(0.2f + r, to), engine::CallFunc::create([bean] {
                                                           bean->removeFromParentAndCleanup(true);
                                                       }),
                                                       nullptr));
            holder->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f + r),
                engine::CallFunc::create([holder] { holder->fadeFlyingBeans(); }), nullptr));
        }
    }
    playSE("SE_ONI_PLANT_BOM1");
}

}  // namespace BtlClient
