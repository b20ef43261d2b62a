#pragma once

#include "features/scanner/scan_pipeline.h"
#include "tests/support/await.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

namespace velto::test {

// A plain photo of a page, written where the scanner keeps its photos: its path.
inline QString scanTestPhoto()
{
    QImage image(300, 400, QImage::Format_RGB888);
    image.fill(QColor(230, 230, 225));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const QString path =
        await(scanner::scanOutputPath(QStringLiteral("test-"), QStringLiteral(".jpg")));
    await(scanner::writeScanFile(path, bytes));
    return path;
}

} // namespace velto::test
