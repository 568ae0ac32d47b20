// PBKDF2-HMAC-SHA256 against published test vectors (RFC 7914 section 11 and the common
// vectors computed with other implementations).
#include <gtest/gtest.h>

#include "platform/PasswordHash.h"

namespace {

// Each case derives a key from plain password and salt texts and compares the lowercase hex of all
// its bytes, so a wrong length fails as surely as a wrong byte.
TEST(PasswordHash, Pbkdf2MatchesPublishedVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    };
    // The lengths 32, 40 and 64 bytes cover output that fits one 32-byte SHA-256 block and output
    // that needs a second block, either cut short or whole.
    const Case cases[] = {
        {"password", "salt", 1, 32,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 4096, 32,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        // Longer than one block of the hash.
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(Pbkdf2Sha256(c.password, c.salt, c.iterations, c.length).toHex(),
                  QByteArray(c.hex));
    }
}

// Only results are checked here, not timing: a shorter text that is a prefix must compare unequal,
// and two empty texts compare equal.
TEST(PasswordHash, ConstantTimeEqualsComparesWholeStrings) {
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
}

}  // namespace
