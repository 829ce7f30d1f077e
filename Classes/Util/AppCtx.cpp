/*
 * Creates a layer that records itself in `ms_pInstance` once the base init succeeds and clears
 * that pointer on destruction only if it still points to itself.
 */
#include "Util/AppCtx.h"

#include "engine/base/ResetRegistry.h"

AppCtx* AppCtx::ms_pInstance = nullptr;

AppCtx* AppCtx::create() {
    auto* layer = new AppCtx();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

AppCtx::~AppCtx() {
    removeAllChildren();
    if (ms_pInstance == this) ms_pInstance = nullptr;
}

bool AppCtx::init() {
    if (!engine::Layer::init()) return false;
    ms_pInstance = this;
    schedule(schedule_selector(AppCtx::update), 1.f / 30.f);
    return true;
}

void AppCtx::update(float) {}
