// SPDX-License-Identifier: MIT
#include "adminpassword.h"

#include "core/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {
const QString HashKey = QStringLiteral("AdminPassword/Hash");

// The shipped default password, as its Argon2id string only.
const QByteArray DefaultHash = QByteArrayLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$cHRx1V98TrrGQ4L9Dr1sYQ$UlJPxFq7PhuHWbteBEfQhjagIc3ES9moa39AgLQK80E");

// Far more than the one key a settings file holds; a larger file is not read at all.
constexpr qsizetype MaxSettingsFileSize = 64 * 1024;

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

// A descriptor of the settings file, opened as one the password may be read from or written
// to: the user's own regular file, reached through no link, that neither group nor others may
// write, no larger than a real one. The checks are made on the opened descriptor, so what is
// checked is what is read; a pipe or device in the file's place is neither waited on nor read.
//
// A file that group or others may only read is tightened to its owner (on the descriptor, so
// never through a link): it has merely been written with the usual permissions. One that
// they may write may have been changed by someone else; it is refused and its mode left as
// it stands, for the user to look at.
class SettingsFile {
public:
    enum State { Missing, Refused, Usable };

    explicit SettingsFile(const QString &path) {
        struct stat st;
        int error = 0;
        m_fd = OpenRegularFile(QFile::encodeName(path), O_RDONLY | O_NOFOLLOW, &st, &error);
        if (m_fd < 0) {
            // Only a name that is not there at all is no settings file; a dangling link
            // (ELOOP under O_NOFOLLOW) or an unreadable one is a file that cannot be used.
            m_state = error == ENOENT ? Missing : Refused;
            return;
        }
        if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
            st.st_size > MaxSettingsFileSize)
            return;
        if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            (void)::fchmod(m_fd, st.st_mode & S_IRWXU);
        m_state = Usable;
    }
    ~SettingsFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Q_DISABLE_COPY_MOVE(SettingsFile)

    State state() const { return m_state; }
    int descriptor() const { return m_fd; }

    // The whole content of a usable file; nothing when it cannot be read, or has grown past
    // the size a settings file has since it was checked.
    std::optional<QByteArray> content() const {
        if (m_state != Usable)
            return std::nullopt;
        QByteArray data(MaxSettingsFileSize + 1, Qt::Uninitialized);
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n = ::read(m_fd, data.data() + done, size_t(data.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return std::nullopt;
            if (n == 0)
                break;
            done += n;
        }
        if (done > MaxSettingsFileSize)
            return std::nullopt;
        data.truncate(done);
        return data;
    }

private:
    int m_fd = -1;
    State m_state = Refused;
};

// The stored Argon2id string, the default while there is no settings file, or nothing when
// the file is there but its password cannot be read. The file is read afresh every time.
std::optional<QByteArray> storedHash() {
    const SettingsFile file(AdminPasswordSettingsFile());
    if (file.state() == SettingsFile::Missing)
        return DefaultHash;
    const std::optional<QByteArray> content = file.content();
    if (!content)
        return std::nullopt;
    const std::optional<QByteArray> hash = hashValue(*content);
    if (!hash || !isUsableHash(*hash))
        return std::nullopt;
    return hash;
}
} // namespace

QString AdminPasswordSettingsFile() {
    // Where the settings class keeps the user's INI files. The name is made here rather than
    // asked of the settings class, which reads the file (and those it falls back on) as soon as
    // it is made: a pipe in the file's place would hang the program there.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/Kestaro/Kestaro.ini");
}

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
    const QString path = AdminPasswordSettingsFile();
    // A file already there is written only when it could be read back: never through a
    // link, never one that others may write. It is looked at before the slow hashing.
    if (SettingsFile(path).state() == SettingsFile::Refused)
        return false;

    QByteArray given = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const bool hashed = crypto_pwhash_str(hash, given.constData(), quint64(given.size()),
                                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    sodium_memzero(given.data(), size_t(given.size()));
    if (!hashed)
        return false;

    // Created owner-only before the hash goes in.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        fd >= 0)
        ::close(fd);
    if (const SettingsFile before(path);
        before.state() != SettingsFile::Usable || ::fchmod(before.descriptor(), 0600) != 0)
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(HashKey, QString::fromLatin1(hash));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    // The file was written anew beside the old one and renamed into place.
    const SettingsFile after(path);
    return after.state() == SettingsFile::Usable && ::fchmod(after.descriptor(), 0600) == 0;
}

void ResetAdminPassword() {
    const QString path = AdminPasswordSettingsFile();
    const QByteArray name = QFile::encodeName(path);
    // The settings class keeps what it read of a file; it forgets the password as the file
    // goes. Only a regular file is handed to it: anything else in its place could hang it.
    struct stat st;
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        QSettings settings(path, QSettings::IniFormat);
        settings.clear();
        settings.sync();
    }
    // A link goes, not what it points to; a folder of that name is not removed.
    ::unlink(name.constData());
}
