/*
 * Runs a table of host strings through Util::isAllowedServerDomain, with the built-in domain fixed
 * and the server in use varied per row.
 */
#include "Util/net/ServerHosts.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerHosts, OnlyPlainHostsOfTheBuiltInDomainOrLoopbackAgainstADevelopmentServer) {
    const struct {
        // Plain host with an optional port: 443 and 8080 pass, while 0, 65536 and an empty port
        // are refused, as is a scheme, path or user part. A subdomain needs a dot before the
        // built-in name, so "eu.gs." passes and "evil-gs." does not.
        const char* domain;
        // Unlike the candidate, this may carry a scheme. When it is loopback, loopback candidates
        // pass even with another spelling or port.
        const char* current;
        bool allowed;
    } cases[] = {
        {"gs.vornhall.example", "gs.vornhall.example", true},
        {"GS.Vornhall.example:443", "https://gs.vornhall.example", true},
        {"eu.gs.vornhall.example", "gs.vornhall.example", true},
        {"evil-gs.vornhall.example", "gs.vornhall.example", false},
        {"gs.vornhall.example.evil.example", "gs.vornhall.example", false},
        {"vornhall.example", "gs.vornhall.example", false},
        {"http://gs.vornhall.example", "gs.vornhall.example", false},
        {"gs.vornhall.example/api", "gs.vornhall.example", false},
        {"user@gs.vornhall.example", "gs.vornhall.example", false},
        {"gs.vornhall.example:0", "gs.vornhall.example", false},
        {"gs.vornhall.example:65536", "gs.vornhall.example", false},
        {"gs.vornhall.example:", "gs.vornhall.example", false},
        {"gs..vornhall.example", "gs.vornhall.example", false},
        {".gs.vornhall.example", "gs.vornhall.example", false},
        {"", "gs.vornhall.example", false},
        {"localhost", "gs.vornhall.example", false},
        {"127.0.0.1:8080", "gs.vornhall.example", false},
        {"localhost", "127.0.0.1:9000", true},
        {"127.0.0.1:8080", "http://localhost:9000", true},
        {"10.0.0.1", "127.0.0.1:9000", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::isAllowedServerDomain(c.domain, "gs.vornhall.example", c.current), c.allowed)
            << c.domain << " against " << c.current;
    }
}

}  // namespace
