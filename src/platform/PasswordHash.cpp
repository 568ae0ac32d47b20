/*
 * Derives keys with PBKDF2 over HMAC-SHA256, and compares byte strings without stopping at the
 * first difference.
 */
#include "platform/PasswordHash.h"

#include <QMessageAuthenticationCode>

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    // Each block gives 32 bytes, so length 40 takes blocks 1 and 2, and left(40) drops the last 24
    // bytes.
    for (quint32 block = 1; out.size() < length; ++block) {
        // PBKDF2 appends the block number to the salt as four big-endian bytes.
        QByteArray index(4, '\0');
        index[0] = char(block >> 24);
        index[1] = char(block >> 16);
        index[2] = char(block >> 8);
        index[3] = char(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(index);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            // Each round XORs the new HMAC output into the block's running result.
            for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
        }
        out.append(t);
    }
    return out.left(length);
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // OR-ing every XOR makes the loop run the whole length, wherever the first difference is.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
