// SPDX-License-Identifier: MIT
#include "propertybag.h"

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const {
    // Every lookup is logged, even one for a name that is not stored, so ReadLog gives the order
    // of all reads whether or not they found a value.
    m_reads << name;
    const qsizetype i = IndexOf(name);
    return i < 0 ? defaultValue : m_values[i].second;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue) {
    const qsizetype i = IndexOf(name);
    // A value equal to a valid default removes any stored entry instead of storing it.
    // ReadProperty with the same default then returns that default, and the name drops out of
    // Names.
    if (defaultValue.isValid() && value == defaultValue) {
        if (i >= 0)
            m_values.removeAt(i);
        return;
    }
    if (i >= 0)
        m_values[i].second = value;
    else
        m_values.append({name, value});
}

bool PropertyBag::Contains(const QString &name) const {
    return IndexOf(name) >= 0;
}

QStringList PropertyBag::Names() const {
    QStringList names;
    for (const auto &v : m_values)
        names << v.first;
    return names;
}

qsizetype PropertyBag::IndexOf(const QString &name) const {
    for (qsizetype i = 0; i < m_values.size(); ++i)
        if (m_values[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
