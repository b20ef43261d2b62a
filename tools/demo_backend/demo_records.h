#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <QByteArray>

#include <string>
#include <vector>

namespace velto::test {
struct RecordedRequest;
}

namespace velto::demo {

// A record's member as text: a text as it stands, a number written out, "" for anything else.
[[nodiscard]] std::string recordText(const core::Json &record, const char *key);
// A query parameter as the person typed it: decoded, "+" read as a space, trimmed.
[[nodiscard]] QString queryText(const test::RecordedRequest &request, const QString &key);
// The segments of a path after its base, each decoded.
[[nodiscard]] QStringList segmentsAfter(const QString &path, QStringView base);
// A one-sheet workbook of text cells, the first row first, as the exports send them.
[[nodiscard]] QByteArray demoWorkbook(const std::vector<std::vector<std::string>> &rows,
                                      const std::string &sheetName);

} // namespace velto::demo
