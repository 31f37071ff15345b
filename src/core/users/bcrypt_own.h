#pragma once

#include <QByteArray>

// A bcrypt of our own for the original version "$2$" (the key without its terminating zero byte), which
// libxcrypt does not read. Returns the full hash text for key and setting ("$2" [minor] "$NN$" + 22 salt
// characters), or an empty array when the setting is not one. minor 'a' gives the "$2a$" result, which
// lets the tests compare it with libxcrypt.
QByteArray OwnBcrypt(const QByteArray &key, const QByteArray &setting);
