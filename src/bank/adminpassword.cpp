// SPDX-License-Identifier: MIT
#include "adminpassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <optional>

namespace {
const QString HashKey = QStringLiteral("AdminPassword/Hash");

// The shipped default password, as its Argon2id string only.
const QByteArray DefaultHash = QByteArrayLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$cHRx1V98TrrGQ4L9Dr1sYQ$UlJPxFq7PhuHWbteBEfQhjagIc3ES9moa39AgLQK80E");

constexpr QFileDevice::Permissions OwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

QSettings openSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestaro"),
                     QStringLiteral("Kestaro"));
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Whether the text is an Argon2id string that the library can check. A string asking for
// more work than the library's moderate limits would freeze the dialog for seconds; it is
// taken as unreadable too.
bool isUsableHash(const QByteArray &text) {
    static const QRegularExpression form(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=1\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return false;
    const quint64 memoryBytes = m.captured(1).toULongLong() * 1024;
    const quint64 passes = m.captured(2).toULongLong();
    if (memoryBytes > crypto_pwhash_MEMLIMIT_MODERATE ||
        memoryBytes * passes > quint64(crypto_pwhash_MEMLIMIT_MODERATE) * crypto_pwhash_OPSLIMIT_MODERATE)
        return false;
    return crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

// The value of Hash in section [AdminPassword] of the settings file's text, read strictly:
// every line must be blank, a comment, a section header or a key=value pair, and control
// characters have no place in it; else the file is garbled and nothing is returned.
std::optional<QByteArray> hashValue(const QByteArray &content) {
    for (const char c : content)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return std::nullopt;
    QByteArray section;
    std::optional<QByteArray> hash;
    for (const QByteArray &raw : content.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return std::nullopt;
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            return std::nullopt;
        if (section == "AdminPassword" && line.left(eq).trimmed() == "Hash")
            hash = line.mid(eq + 1).trimmed();
    }
    // Quoted as the settings class writes it, or bare as written by hand.
    if (hash && hash->size() >= 2 && hash->startsWith('"') && hash->endsWith('"'))
        *hash = hash->mid(1, hash->size() - 2);
    return hash;
}

// The stored Argon2id string, the default while there is no settings file, or nothing when
// the file is there but its password cannot be read. The file is read afresh every time.
std::optional<QByteArray> storedHash() {
    const QString path = AdminPasswordSettingsFile();
    if (!QFileInfo::exists(path))
        return DefaultHash;
    // A file written by hand takes the owner's usual permissions; the hash is nobody else's.
    QFile::setPermissions(path, OwnerOnly);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QByteArray> hash = hashValue(file.readAll());
    if (!hash || !isUsableHash(*hash))
        return std::nullopt;
    return hash;
}
} // namespace

QString AdminPasswordSettingsFile() { return openSettings().fileName(); }

AdminPasswordCheck CheckAdminPasswordEntry(const QString &entry) {
    const std::optional<QByteArray> hash = storedHash();
    if (!hash || !sodiumReady())
        return AdminPasswordCheck::Unreadable;
    QByteArray given = entry.toUtf8();
    const bool right =
        crypto_pwhash_str_verify(hash->constData(), given.constData(), quint64(given.size())) == 0;
    sodium_memzero(given.data(), size_t(given.size()));
    return right ? AdminPasswordCheck::Matches : AdminPasswordCheck::Wrong;
}

bool SetAdminPassword(const QString &password) {
    if (!sodiumReady())
        return false;
    QByteArray given = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const bool hashed = crypto_pwhash_str(hash, given.constData(), quint64(given.size()),
                                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    sodium_memzero(given.data(), size_t(given.size()));
    if (!hashed)
        return false;

    const QString file = AdminPasswordSettingsFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Created owner-only before the hash goes in; a rewrite keeps the file's permissions.
    if (const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        fd >= 0)
        ::close(fd);
    QFile::setPermissions(file, OwnerOnly);
    QSettings settings = openSettings();
    settings.setValue(HashKey, QString::fromLatin1(hash));
    settings.sync();
    return settings.status() == QSettings::NoError && QFile::setPermissions(file, OwnerOnly);
}

void ResetAdminPassword() {
    QSettings settings = openSettings();
    settings.clear();
    settings.sync();
    QFile::remove(AdminPasswordSettingsFile());
}
