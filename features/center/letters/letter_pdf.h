#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// A downloaded letter PDF: where it lies, its SHA-256 (lower-case hex) and its size in bytes.
struct LetterPdf
{
    QString path;
    QString sha256;
    qint64 size = 0;
};

// What fetchLetterPdf asks for: the service base, the draft preview or a stored version.
struct PdfRequest
{
    QString base = QStringLiteral("/letters");
    bool preview = false;
    std::optional<int> version;
};

// The request fetchLetterPdf sends: the path (the id as one encoded segment), the local file
// name and the version query (0: none).
struct PdfDownload
{
    QString path;
    QString fileName;
    int versionQuery = 0;
};
[[nodiscard]] PdfDownload pdfDownloadFor(const QString &id, const PdfRequest &request,
                                         qint64 nowMs);

// Downloads a letter's PDF into the private letters folder and hashes it. Failures reach the
// caller (a CenterError for the download, std::runtime_error for the file).
QCoro::Task<LetterPdf> fetchLetterPdf(CenterApi &api, QString id, PdfRequest request = {});

// The SHA-256 of a local file, read in pieces so that memory stays flat; throws when the file
// cannot be read.
[[nodiscard]] QString sha256OfPath(const QString &path);

// The private folder (mode 0700) that holds the letter PDFs while they are shown. It is emptied
// when a viewer or signing screen closes, at sign-out and when the program exits.
class LetterPdfFolder final
{
public:
    LetterPdfFolder() = delete;
    // The folder, created when missing; throws when it cannot be made private.
    [[nodiscard]] static QString path();
    // Removes every file in the folder; failures are ignored.
    static void clear();
    // Empties the folder at sign-out and at exit (once per process).
    static void install();
};

} // namespace velto::center::letters
