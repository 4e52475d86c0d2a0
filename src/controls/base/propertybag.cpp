// SPDX-License-Identifier: MIT
#include "propertybag.h"

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values)
{
    // Keys that differ only in case collapse to one entry with the first spelling and the last
    // value: {"A",1},{"a",2} stores "A" with 2. No default applies here, so every given value is
    // stored.
    for (const auto &[key, value] : values) {
        const int i = indexOf(key);
        if (i >= 0)
            m_values[i].second = value;
        else
            m_values.emplace_back(key, value);
    }
}

// Linear case-insensitive scan; the first match wins, and -1 means the key is absent.
int PropertyBag::indexOf(const QString &key) const
{
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    // Logged before the lookup, so keys that are not stored are recorded too.
    m_readLog << key;
    const int i = indexOf(key);
    return i >= 0 ? m_values[i].second : defaultValue;
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    m_writeLog << key;
    const int i = indexOf(key);
    // Without a valid default only an invalid value counts as default: WriteProperty("X", 0)
    // stores 0, while WriteProperty("X", 0, 0) drops X.
    const bool isDefault = defaultValue.isValid() ? value == defaultValue : !value.isValid();
    if (isDefault) {
        if (i >= 0)
            m_values.erase(m_values.begin() + i);
        return;
    }
    if (i >= 0)
        m_values[i].second = value;
    else
        m_values.emplace_back(key, value);
}

bool PropertyBag::contains(const QString &key) const { return indexOf(key) >= 0; }

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto &kv : m_values)
        out << kv.first;
    return out;
}

void PropertyBag::clearLogs()
{
    m_readLog.clear();
    m_writeLog.clear();
}
