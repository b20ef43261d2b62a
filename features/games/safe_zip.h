#pragma once

#include <QByteArrayView>
#include <QString>

#include <QCoroTask>

#include <exception>

namespace velto::games {

// A game bundle refused by the ZIP reader; message() is the Indonesian text the store shows.
class ZipExtractException final : public std::exception
{
public:
    explicit ZipExtractException(QString message);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// Whether a relative path taken from a game bundle (an entry name, the manifest's start page or
// icon, an asset a running game asks for) may be used below a base folder.
[[nodiscard]] bool safeZipPath(const QString &path);

// Strict UTF-8 decoding of an entry name; malformed bytes give one character per byte instead.
[[nodiscard]] QString decodeUtf8(QByteArrayView bytes);

// Writes the stored and deflated entries of a single-disk ZIP file under targetFolder (created
// when missing) and returns the number of files written. Throws ZipExtractException for a
// refused bundle, std::runtime_error for a corrupt deflate stream or a failed read or write.
// Files already written stay when a later entry fails.
[[nodiscard]] int extractZipNow(const QString &zipFile, const QString &targetFolder);

// extractZipNow on the program's worker pool.
QCoro::Task<int> extractZip(QString zipFile, QString targetFolder);

} // namespace velto::games
