// SPDX-License-Identifier: MIT
#include "adminpassword.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>

namespace {
const QString SaltKey = QStringLiteral("AdminPassword/Salt");
const QString HashKey = QStringLiteral("AdminPassword/Hash");
const QString IterationsKey = QStringLiteral("AdminPassword/Iterations");

constexpr int DefaultIterations = 50000;
// Bounds a stored iteration count may take; anything else is an unreadable setting (a huge
// count would freeze the dialog).
constexpr int MinIterations = 1000;
constexpr int MaxIterations = 5000000;
constexpr int HashSize = 32;

// The built-in default password, as its salt and hash only.
const QByteArray DefaultSalt = QByteArray::fromHex("1b53ccdaa7acd4fc860065295073c35c");
const QByteArray DefaultHash =
    QByteArray::fromHex("000dfd57172775b390a26bb363dec3aa647731285fdb5531a69f07d487250c44");

QSettings openSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestaro"),
                     QStringLiteral("Kestaro"));
}

struct StoredHash {
    QByteArray salt, hash;
    int iterations = DefaultIterations;
};

StoredHash storedHash() {
    const QSettings settings = openSettings();
    StoredHash s{DefaultSalt, DefaultHash, DefaultIterations};
    if (!settings.contains(HashKey))
        return s;
    bool ok = false;
    const int iterations = settings.value(IterationsKey).toInt(&ok);
    const QByteArray salt = QByteArray::fromHex(settings.value(SaltKey).toString().toLatin1());
    const QByteArray hash = QByteArray::fromHex(settings.value(HashKey).toString().toLatin1());
    if (!ok || iterations < MinIterations || iterations > MaxIterations || salt.size() < 8 ||
        hash.size() != HashSize)
        return s;
    return {salt, hash, iterations};
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QByteArray DeriveAdminPasswordHash(const QString &password, const QByteArray &salt, int iterations) {
    const QByteArray key = password.toUtf8();
    QByteArray u = QMessageAuthenticationCode::hash(salt + QByteArray::fromHex("00000001"), key,
                                                    QCryptographicHash::Sha256);
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        u = QMessageAuthenticationCode::hash(u, key, QCryptographicHash::Sha256);
        for (qsizetype j = 0; j < t.size(); ++j)
            t[j] = char(t[j] ^ u[j]);
    }
    return t;
}

bool AdminPasswordMatches(const QString &entry) {
    const StoredHash s = storedHash();
    return equalInConstantTime(DeriveAdminPasswordHash(entry, s.salt, s.iterations), s.hash);
}

bool SetAdminPassword(const QString &password) {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    QSettings settings = openSettings();
    settings.setValue(SaltKey, QString::fromLatin1(salt.toHex()));
    settings.setValue(
        HashKey, QString::fromLatin1(DeriveAdminPasswordHash(password, salt, DefaultIterations).toHex()));
    settings.setValue(IterationsKey, DefaultIterations);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void ResetAdminPassword() {
    QSettings settings = openSettings();
    settings.remove(QStringLiteral("AdminPassword"));
    settings.sync();
}
