/*
 * Checks the exact text the platform gives for its release.
 */
#include <gtest/gtest.h>

#include "platform/ReleaseText.h"

namespace {

// The match is exact, so both spaces after the colon count.
TEST(ReleaseText, NamesTheRelease) { EXPECT_EQ(GetReleaseText(), "Release:  1j"); }

}  // namespace
