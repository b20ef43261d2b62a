#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace velto::page_editor {

// A ZIP that cannot be read, or holds more than the program takes.
class ZipResultError : public std::runtime_error
{
public:
    explicit ZipResultError(const QString &message);
};

struct ZipEntry
{
    QString name; // the entry's own name, as the server wrote it
    QByteArray bytes;
};

inline constexpr int kZipMaxEntries = 1000;
inline constexpr qint64 kZipMaxBytes = 512LL * 1024 * 1024;

// The file entries of a ZIP held in memory, in the archive's order (folders skipped); throws
// ZipResultError past maxEntries files or maxBytes unpacked in all.
[[nodiscard]] std::vector<ZipEntry> readZip(const QByteArray &zip, int maxEntries = kZipMaxEntries,
                                            qint64 maxBytes = kZipMaxBytes);

} // namespace velto::page_editor
