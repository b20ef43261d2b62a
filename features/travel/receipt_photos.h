#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace velto::travel {

// The receipt images of a trip expense: one camera photo or up to 10 gallery images, each
// scaled to at most 2200 pixels wide at quality 85, as local paths in the picker's order. Empty
// when the user cancelled or the picker failed: a receipt is never worth an error message.
QCoro::Task<QStringList> pickReceiptPhotos(bool camera);

// The name a receipt chip shows: the path after its last slash or backslash.
[[nodiscard]] QString receiptName(const QString &path);

} // namespace velto::travel
