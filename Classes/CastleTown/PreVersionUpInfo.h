#pragma once
// The application version the game server last announced ("appReleaseInfo"),
// against the installed one. One per process.

#include <json/json.h>

class PreVersionUpInfo {
public:
    static PreVersionUpInfo* getInstance();

    // Takes the integer under "value" as the announced version when present.
    void decode(const Json::Value& releaseInfo);
    // The installed version is older than the announced one.
    bool isPreVersionUp() const { return mInstalledVersion < mAnnouncedVersion; }

    int mInstalledVersion;
    int mAnnouncedVersion;

private:
    PreVersionUpInfo();
};
