// The development server's news topics: "assets/getTopics" answers the
// sample topics below, in the order the server keeps them (the client shows
// the last first). The first information topic is a page with a centred red
// line, a web link and a link to the worker shop; the second links to the
// sound and notification settings; one topic lacks its text and is skipped
// by the client; the oldest links to the data transfer, the name change, the
// present code and the help screens.

#include "DevGameServer.h"

namespace devserver {

namespace {

const char* const kTopics = R"([
    {"title": "更改名字与礼品码", "category": "other", "releaseDate": "2026-12-19 09:00:00",
     "text": "<page:data_change>转移数据\n<page:name_change>前往更改名字\n<page:present_code>输入礼品码\n<page:faq>帮助与问答",
     "kind": [1, 0, 0]},
    {"title": "服务器维护通知", "category": "maintenance", "releaseDate": "2026-12-20 10:00:00",
     "text": "12月20日进行了服务器维护。\n感谢各位城主的耐心等待。", "kind": [1, 0, 0]},
    {"title": "版本3.8.0更新", "category": "update", "releaseDate": "2026-12-22 09:00:00",
     "text": "<center>新增了训练场的等级上限。\n<img:tab_topics_update>\n<right>开发团队", "kind": [0, 1, 0]},
    {"title": "缺少正文的公告", "category": "other", "releaseDate": "2026-12-23 09:00:00", "kind": [1, 1, 1]},
    {"title": "声音与通知设置", "category": "other", "releaseDate": "2026-12-24 09:00:00",
     "text": "可以在设置中调整音量和通知。\n<page:sound_config>前往声音设置\n<page:push_config>前往通知设置", "kind": [1, 0, 0]},
    {"title": "冬季特卖开始", "category": "campaign", "releaseDate": "2026-12-28 12:00:00",
     "text": "<center><#ff0000>Sale\n冬季特卖期间工人半价。\n<http://127.0.0.1/topics/winter-sale>活动详情\n<page:worker_shop>前往工人商店",
     "kind": [1, 0, 1]}
])";

}  // namespace

void DevGameServer::scriptTopics() {
    testkit::ActionScript script;
    script.response = parseSample(kTopics);
    game_->script("assets/getTopics", script);
}

}  // namespace devserver
