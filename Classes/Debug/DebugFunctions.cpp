/*
 * Prints engine objects by class name and launches the closing of battle rooms on development
 * servers. The leak report takes the list of live objects, names and tallies them, then prints to
 * stdout; the single-object log shares its naming step. Room closing is independent and runs
 * through a node attached to the caller's parent.
 */
#include "Debug/DebugFunctions.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "BattleEntry/CslTownBtlCloseBattleRoom.h"
#include "Debug/DevelopmentServers.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace {

std::string demangle(const char* name) {
    if (!name) return std::string();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the deleter must be free; on failure the
    // raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

const char* const kDashes = "-----------------------------------";

}  // namespace

std::string LeakCheckClassName(const engine::Ref* object) {
    if (!object) return "[NULL]";
    const char* stored = typeid(*object).name();
    if (!stored) return "[NULL]";
    if (*stored == '*') ++stored;
    const std::string name = demangle(stored);
    return name.empty() ? "[NoName]" : name;
}

void LogObjectClass(engine::Ref* object) {
    if (!object) {
        std::printf("LogObjectClass : NULL\n");
        return;
    }
    const std::string name = LeakCheckClassName(object);
    // A leading '[' marks the placeholders "[NULL]" and "[NoName]", which are both logged as NULL.
    if (name.empty() || name[0] == '[') {
        std::printf("LogObjectClass : NULL\n");
        return;
    }
    std::printf("LogObjectClass : '%s'\n", name.c_str());
}

void performGC() { libplatformmisc::gc(); }

std::vector<std::string> LeakCheckLines(const std::vector<engine::Ref*>& objects) {
    std::map<std::string, int> counts;
    // Null entries are counted too, under "[NULL]"; the others are dereferenced, so they must
    // still be alive here. The map sorts the output by name.
    for (const engine::Ref* object : objects) ++counts[LeakCheckClassName(object)];
    std::vector<std::string> lines;
    lines.reserve(counts.size());
    for (const auto& entry : counts) lines.push_back(entry.first + " = " + std::to_string(entry.second));
    return lines;
}

void LeakCheck() {
    const std::vector<engine::Ref*> objects = engine::Ref::liveObjects();
    std::printf("%s\n", kDashes);
    for (const std::string& line : LeakCheckLines(objects)) std::printf("%s\n", line.c_str());
    std::printf("%s\n", kDashes);
    std::fflush(stdout);
}

void CloseAllBattleRoom(engine::Node* parent, const engine::Point& position) {
    if (!parent) return;
    if (!DevelopmentServers::HasAddress("the room closing")) return;
    std::vector<CslTownBtlCloseBattleRoom::IpAddrPort> servers;
    // At most 64 ports are listed, spaced by the step: with a step of 10, i = 2 gives the base
    // port + 20.
    for (int i = 0; i < g_iCountOfServerPort && i < 64; ++i)
        servers.push_back({g_szDevelIP, g_iDevelPort + i * g_iStepOfServerPort});
    CslTownBtlCloseBattleRoom* job = CslTownBtlCloseBattleRoom::create(servers);
    if (!job) return;
    job->setPosition(position);
    parent->addChild(job);
}
