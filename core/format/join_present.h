#pragma once

#include <QString>
#include <QStringList>

namespace velto::core {

// The parts that are not empty, joined by separator: a line of details some of which a record
// may lack ("Latihan · Madya", "Latihan" without a level), never with a dangling separator.
[[nodiscard]] QString joinPresent(const QStringList &parts,
                                  const QString &separator = QStringLiteral(" · "));

} // namespace velto::core
