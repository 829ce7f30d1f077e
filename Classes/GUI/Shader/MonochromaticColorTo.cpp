/*
 * Two interval actions that move a node's tint colour or its slash fade in a straight line to a
 * target value. Each stores only the target when created, reads its start value from the node when
 * it starts, and writes a blended value on every update. Both work through MonochromaticProtocol;
 * on a node without it they run for their duration and change nothing.
 */
#include "GUI/Shader/MonochromaticColorTo.h"

#include "GUI/Shader/MonochromaticProtocol.h"
#include "engine/scene/Node.h"

// --- MonochromaticColorTo ----------------------------------------------------------------------

MonochromaticColorTo* MonochromaticColorTo::create(float duration, const engine::Color4B& target) {
    auto* action = new MonochromaticColorTo();
    action->initWithDuration(duration, target);
    action->autorelease();
    return action;
}

MonochromaticColorTo* MonochromaticColorTo::create(float duration, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return create(duration, engine::Color4B(r, g, b, a));
}

bool MonochromaticColorTo::initWithDuration(float duration, const engine::Color4B& target) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_to = target;
    return true;
}

bool MonochromaticColorTo::initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return initWithDuration(duration, engine::Color4B(r, g, b, a));
}

MonochromaticColorTo::~MonochromaticColorTo() = default;

engine::Action* MonochromaticColorTo::copyWithZone(void*) const {
    // The start colour is not carried over, because the copy reads its own when it is started.
    return MonochromaticColorTo::create(getDuration(), m_to);
}

void MonochromaticColorTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here rather than at creation, so an action that runs after another one continues from
    // the colour that one left.
    if (auto* mono = dynamic_cast<MonochromaticProtocol*>(target)) m_from = mono->getMonoColor();
}

void MonochromaticColorTo::update(float t) {
    auto* mono = dynamic_cast<MonochromaticProtocol*>(getTarget());
    if (!mono) return;
    auto channel = [t](uint8_t from, uint8_t to) {
        // Blends in float and cuts off the fraction: from 10 to 15 at t 0.5 gives 12.5, stored as
        // 12. With t from 0 to 1 the result stays between the two ends and so fits a byte; at 1 it
        // is exactly the target.
        return static_cast<uint8_t>(static_cast<int>(from + (static_cast<float>(to) - from) * t));
    };
    mono->setMonoColor(engine::Color4B(channel(m_from.r, m_to.r), channel(m_from.g, m_to.g),
                                       channel(m_from.b, m_to.b), channel(m_from.a, m_to.a)));
}

// --- SlashFadeTo ---------------------------------------------------------------------------------

SlashFadeTo* SlashFadeTo::create(float duration, int target) {
    auto* action = new SlashFadeTo();
    action->initWithDuration(duration, target);
    action->autorelease();
    return action;
}

bool SlashFadeTo::initWithDuration(float duration, int target) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_to = target;
    return true;
}

SlashFadeTo::~SlashFadeTo() = default;

engine::Action* SlashFadeTo::copyWithZone(void*) const { return SlashFadeTo::create(getDuration(), m_to); }

void SlashFadeTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade is an int of its own, so this action and a colour action can run on one node
    // without overwriting each other's start value.
    if (auto* mono = dynamic_cast<MonochromaticProtocol*>(target)) m_from = mono->getSlashFade();
}

void SlashFadeTo::update(float t) {
    auto* mono = dynamic_cast<MonochromaticProtocol*>(getTarget());
    if (!mono) return;
    // Going from 0 to 255, t 0.5 gives 127.5 and sets 127.
    mono->setSlashFade(static_cast<int>(m_from + (static_cast<float>(m_to) - m_from) * t));
}
