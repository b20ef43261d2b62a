#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace velto::test {

// One member of each map in a list that a Center screen hands to its view, in order.
inline QStringList memberTexts(const QVariantList &list, const QString &key)
{
    QStringList out;
    for (const QVariant &item : list)
        out.append(item.toMap().value(key).toString());
    return out;
}

} // namespace velto::test
