#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velto::pdf_tools {

enum class PdfToolGroup { Organize, Optimize, FromPdf, ToPdf, Edit, Secure };
enum class PdfToolKind { Server, Device, Screen };

// One tool of the suite: its texts, how it runs, the server operation whose availability the
// capabilities report, and the files it takes.
struct PdfTool
{
    QString id;
    QString title;
    QString subtitle;
    QString icon;  // icon font glyph name
    quint32 color; // accent, ARGB
    PdfToolGroup group;
    PdfToolKind kind;
    QString op; // empty: no server operation
    QStringList exts;
    bool multi = false;
    int minFiles = 1;
    QStringList keywords;
};

// Every tool in display order.
[[nodiscard]] const std::vector<PdfTool> &pdfTools();
[[nodiscard]] const PdfTool *pdfToolById(const QString &id);
[[nodiscard]] bool pdfToolMatches(const PdfTool &tool, const QString &query);
[[nodiscard]] QString pdfToolGroupLabel(PdfToolGroup group);
[[nodiscard]] const std::vector<PdfToolGroup> &pdfToolGroups();

} // namespace velto::pdf_tools
