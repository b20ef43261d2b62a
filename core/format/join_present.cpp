/*
 * Drops empty parts before joining and keeps the order; a part of blanks still counts.
 */
#include "core/format/join_present.h"

namespace velto::core {

QString joinPresent(const QStringList &parts, const QString &separator)
{
    QStringList present;
    for (const QString &part : parts)
        if (!part.isEmpty())
            present.append(part);
    return present.join(separator);
}

} // namespace velto::core
