#pragma once

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace velto::test {

// Writes a text PDF of pages A4 pages of 40 lines each (about 2,000 characters a page); line 7
// of every page holds the word "rahasia" once. Made at test time: no binary fixture.
inline QString writeTextPdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int line = 0; line < 40; ++line) {
            const QString text =
                line == 7 ? QStringLiteral("Nomor %1 adalah data rahasia milik kantor").arg(page)
                          : QStringLiteral("Baris %1 halaman %2 berisi kalimat contoh yang biasa")
                                .arg(line)
                                .arg(page);
            painter.drawText(40, 60 + line * 18, text);
        }
    }
    painter.end();
    return path;
}

} // namespace velto::test
