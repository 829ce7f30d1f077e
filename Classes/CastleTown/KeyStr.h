/*
 * Holds the exact spelling of JSON member names as compile-time C strings, grouped by the area
 * that uses them. JSON member lookup is case sensitive, so the irregular capitals and
 * abbreviations in the values matter as much as the letters. Two constants share the string
 * "unitID", so a change to one has to be weighed against the other. Being inline constexpr, each
 * constant is one object across the program, however many sources include it.
 */
#pragma once
// JSON keys of the game-server API. Requests and answer readers use these
// names instead of literals. A key's constant is its words in upper case
// joined by underscores (KEY_PAST_SEC for "pastSec"), except where a key is
// named by its meaning (KEY_DRAGON_MEDAL for "dragonMedalCount").

namespace KeyStr {

// The request channel.
inline constexpr const char* KEY_ACTIONS = "actions";
inline constexpr const char* KEY_ACT = "act";
inline constexpr const char* KEY_ID = "id";
inline constexpr const char* KEY_PAST_SEC = "pastSec";
inline constexpr const char* KEY_VSVR_TIME = "vsvrTime";
// Lower-case a here; KEY_HEADER_AUTH_ID spells the same words "AuthID", and the two do not match
// each other as member names.
inline constexpr const char* KEY_AUTH_ID = "authID";
inline constexpr const char* KEY_SESSION_KEY = "sessionKey";
// Starts with a capital, unlike the other keys of this group except KEY_HEADER_AUTH_ID.
inline constexpr const char* KEY_APP_VER = "AppVer";
inline constexpr const char* KEY_PLATFORM = "platform";
inline constexpr const char* KEY_RESO = "reso";
inline constexpr const char* KEY_HEADER_AUTH_ID = "AuthID";
inline constexpr const char* KEY_ACT_RESULT = "actResult";
inline constexpr const char* KEY_ERR = "err";
inline constexpr const char* KEY_RESPONSE = "response";
// All lower case: "playerInfo" would name a different member.
inline constexpr const char* KEY_PLAYER_INFO = "playerinfo";
inline constexpr const char* KEY_SERVER_TIME = "serverTime";
inline constexpr const char* KEY_MAINTENANCE = "maintenance";
inline constexpr const char* KEY_APP_RELEASE_INFO = "appReleaseInfo";
inline constexpr const char* KEY_RESULT = "result";
inline constexpr const char* KEY_ASSETS_INFO = "assetsInfo";

// Global parts of an answer.
inline constexpr const char* KEY_VALUE = "value";
inline constexpr const char* KEY_RELEASE_VERSION = "releaseVersion";
inline constexpr const char* KEY_INFO_VERSION = "infoVersion";
inline constexpr const char* KEY_TOPICS_VERSION = "topicsVersion";
inline constexpr const char* KEY_IS_MAINTE = "isMainte";
inline constexpr const char* KEY_IS_BATTLE_MAINTE = "isBattleMainte";
inline constexpr const char* KEY_NOTICE_MAINTE = "noticeMainte";
inline constexpr const char* KEY_NOTICE_BATTLE_MAINTE = "noticeBattleMainte";
inline constexpr const char* KEY_START_TIME = "startTime";
inline constexpr const char* KEY_END_TIME = "endTime";
inline constexpr const char* KEY_MESSAGE = "message";
// These three are spelled apart from startTime, endTime and message, so a single JSON object can
// hold both sets without one overwriting the other.
inline constexpr const char* KEY_NO_BATTLE_START_TIME = "noBattleStartTime";
inline constexpr const char* KEY_NO_BATTLE_END_TIME = "noBattleEndTime";
inline constexpr const char* KEY_NO_BATTLE_MESSAGE = "noBattleMessage";
inline constexpr const char* KEY_IS_OSTELLE_BANNER_VISIBLE = "isOstelleBannerVisible";

// Registration, log-in and the other one-action requests.
inline constexpr const char* KEY_NAME = "name";
inline constexpr const char* KEY_TYPE = "type";
inline constexpr const char* KEY_TOKEN = "token";
// openid, openkey, userip and, further down, isreview are all lower case, while accessToken and
// deviceToken keep the inner capital.
inline constexpr const char* KEY_OPENID = "openid";
inline constexpr const char* KEY_OPENKEY = "openkey";
inline constexpr const char* KEY_USERIP = "userip";
inline constexpr const char* KEY_ACCESS_TOKEN = "accessToken";
inline constexpr const char* KEY_CHANNEL = "channel";
inline constexpr const char* KEY_UID = "uid";
inline constexpr const char* KEY_DEVICE_TOKEN = "deviceToken";
inline constexpr const char* KEY_DEVICE_NAME = "deviceName";
// The value is shortened to "osVer"; the constant's name does not give the spelling.
inline constexpr const char* KEY_OS_VERSION = "osVer";
inline constexpr const char* KEY_ISREVIEW = "isreview";

// The lobby's requests.
inline constexpr const char* KEY_MODE = "mode";
// The leading d is part of the key, here and in "dlon"; no plain "lat" or "lon" is defined.
inline constexpr const char* KEY_DOUBLE_LAT = "dlat";
inline constexpr const char* KEY_DOUBLE_LON = "dlon";
inline constexpr const char* KEY_GET_NEAR_USER = "getNearUser";
inline constexpr const char* KEY_UNIT_ID = "unitID";
inline constexpr const char* KEY_UNIT_NAME = "unitName";
inline constexpr const char* KEY_MODIFIED_TIME = "modifiedTime";
inline constexpr const char* KEY_TROPHY_ID = "trophyID";
// The value has no word for the room: "selectMode".
inline constexpr const char* KEY_SELECT_ROOM_MODE = "selectMode";
inline constexpr const char* KEY_SEARCH_KIND = "searchKind";
inline constexpr const char* KEY_BTL_AUDIENCE = "audience";
// A plain "userID" in the JSON; KEY_BTL_TARGET_USER_ID is a separate member, "targetUserID", so
// swapping the two fills the wrong one.
inline constexpr const char* KEY_ENEMY_USER_ID = "userID";
// The same string as KEY_UNIT_ID, so one JSON object cannot carry both: the later write replaces
// the earlier.
inline constexpr const char* KEY_BTL_LEADER_UNIT_ID = "unitID";
// Flg, not Flag, here and in KEY_REVENGE_BATTLE_FLAG.
inline constexpr const char* KEY_FREE_BATTLE_FLAG = "freeBattleFlg";
inline constexpr const char* KEY_DEFENSE_REPORT_ID = "defenseReportID";
inline constexpr const char* KEY_COUNT = "count";
inline constexpr const char* KEY_BTL_TARGET_USER_ID = "targetUserID";
inline constexpr const char* KEY_REVENGE_BATTLE_FLAG = "revengeBattleFlg";
inline constexpr const char* KEY_STAGE_ID = "stageID";
inline constexpr const char* KEY_SUBDUE_ID = "subdueID";
inline constexpr const char* KEY_ROOM_KIND = "roomKind";
inline constexpr const char* KEY_KIND = "kind";
inline constexpr const char* KEY_STADIUM_PASS = "stadiumPass";
inline constexpr const char* KEY_ENTRY_CODE = "entryCode";

// Player resources that answers report.
inline constexpr const char* KEY_KEEN_COUNT = "keenCount";
inline constexpr const char* KEY_FOOD_COUNT = "foodCount";
inline constexpr const char* KEY_RUBY_COUNT = "rubyCount";
inline constexpr const char* KEY_DRAGON_MEDAL = "dragonMedalCount";
// The p belongs to the key: "umapCount", not "umaCount".
inline constexpr const char* KEY_UMA_POINT = "umapCount";

}  // namespace KeyStr
