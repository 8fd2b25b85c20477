#pragma once

// A test that needs something of the machine — a private message bus, ACLs or user extended
// attributes in the temporary folder, a small file system to fill, an installed tool — skips
// where the machine lacks it, as on a developer's laptop. Where ZELVARON_REQUIRE_CAPABILITIES is
// set (CI does), the same test fails instead: a missing package or a changed machine must not
// quietly take a whole group of tests out of the check.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace test {

inline bool CapabilitiesRequired()
{
    const char *value = std::getenv("ZELVARON_REQUIRE_CAPABILITIES");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

} // namespace test

// Ends the current test (or its SetUp) as skipped, or as failed where capabilities are required.
#define SKIP_WITHOUT_CAPABILITY(what)                                                                     \
    do {                                                                                                   \
        if (::test::CapabilitiesRequired())                                                                \
            GTEST_FAIL() << "the machine lacks what this test needs: " << what;                          \
        GTEST_SKIP() << what;                                                                              \
    } while (false)
