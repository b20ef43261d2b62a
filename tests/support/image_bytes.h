#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace velto::test {

// A picture of one colour, encoded as a server sends one (PNG unless told otherwise).
inline QByteArray solidImageBytes(int width, int height, const QColor &colour,
                                  QImage::Format pixels = QImage::Format_RGB32,
                                  const char *format = "PNG")
{
    QImage image(width, height, pixels);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace velto::test
