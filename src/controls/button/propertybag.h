// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The stored properties of a control as its host window's layout keeps them: named values,
// names compared without regard to case, kept in the order they were first written. A value
// written equal to its default is not kept, so reading it back gives the default.
class PropertyBag final {
public:
    // The stored value, or defaultValue when the name is not stored.
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = {}) const;
    // An invalid defaultValue means the value is always kept.
    void WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue = {});

    bool Contains(const QString &name) const;
    QStringList Names() const;
    // The names asked for by ReadProperty, in order (layout checks use it).
    const QStringList &ReadLog() const { return m_reads; }

private:
    qsizetype IndexOf(const QString &name) const;

    QList<QPair<QString, QVariant>> m_values;
    mutable QStringList m_reads;
};
