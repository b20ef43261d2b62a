#pragma once

#include <QByteArray>

namespace velto::test {

// One NMEA sentence with its checksum, as a receiver or a recorded route writes it.
inline QByteArray nmeaSentence(const QByteArray &body)
{
    char sum = 0;
    for (const char c : body)
        sum ^= c;
    return "$" + body + "*" +
           QByteArray::number(static_cast<uchar>(sum), 16).toUpper().rightJustified(2, '0') +
           "\r\n";
}

} // namespace velto::test
