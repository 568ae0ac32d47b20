#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA256: `length` bytes derived from the password and salt over
// `iterations` rounds (at least one).
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length = 32);

// Compares two byte strings in a time that depends only on their lengths, not on where
// they first differ.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);
