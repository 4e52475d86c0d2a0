// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

// The stored values of a control as its host window's definition carries them: a key per
// value (keys compared without regard to letter case), and a value equal to its default is
// not stored at all. A host hands its controls the values it stores, e.g.
//   PropertyBag{{"Toptag", 825}, {"Lefttag", 285}, {"righttag", 300}, {"Bottomtag", 225},
//               {"ScaleWidth", 12615}, {"ScaleHeight", 6735}}
class PropertyBag final {
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values);

    // The stored value of the key, or the default when the key is not stored.
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = {}) const;
    // Stores the value, or drops the key when the value equals the default. Without a
    // default every valid value is kept.
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue = {});

    bool contains(const QString &key) const;
    QStringList keys() const;      // in the order they were first stored
    QStringList readLog() const { return m_readLog; }   // every key read, in reading order
    QStringList writeLog() const { return m_writeLog; } // every key written, in writing order
    void clearLogs();

private:
    int indexOf(const QString &key) const;

    std::vector<std::pair<QString, QVariant>> m_values;
    mutable QStringList m_readLog;
    QStringList m_writeLog;
};
