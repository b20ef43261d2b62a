/*
 * Answers the QML views' questions with functions that keep no state: a result follows from the
 * arguments, the tool catalogue or a fixed table. Catalogue questions go through pdfToolById,
 * where null means an unknown id. Only dropFiles acts on something outside, handing dropped paths
 * to the desktop intake.
 */
#include "features/pdf_tools/pdf_tools_ui.h"

#include "core/desktop/desktop_intake.h"
#include "core/platform/app_files.h"
#include "core/qml_singleton.h"
#include "features/editor/editor_common.h"
#include "features/pdf_tools/pdf_tool_catalog.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

PdfToolsUi &PdfToolsUi::instance()
{
    static PdfToolsUi ui;
    return ui;
}

PdfToolsUi *PdfToolsUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<PdfToolsUi>();
}

QVariantList PdfToolsUi::watermarkColors()
{
    QVariantList rows;
    const std::pair<QString, QString> swatches[]{{u"#C63D2A"_s, u"Merah"_s},
                                                 {u"#2456A5"_s, u"Biru"_s},
                                                 {u"#0B1724"_s, u"Navy"_s},
                                                 {u"#6B7280"_s, u"Abu"_s}};
    for (const auto &[value, label] : swatches)
        rows << QVariantMap{{u"value"_s, value}, {u"label"_s, label}, {u"color"_s, QColor(value)}};
    return rows;
}

bool PdfToolsUi::isTool(const QString &toolId)
{
    return pdfToolById(toolId) != nullptr;
}

int PdfToolsUi::columnsFor(double width)
{
    // The limits are inclusive and tested from the widest down, so the first match wins: 720 gives
    // 4 columns, 719 gives 3.
    if (width >= 1280)
        return 6;
    if (width >= 980)
        return 5;
    if (width >= 720)
        return 4;
    if (width >= 480)
        return 3;
    return 2;
}

double PdfToolsUi::tileWidth(double width)
{
    const int columns = columnsFor(width);
    // A row of n tiles has n - 1 gaps: a width of 500 has 3 columns, so (500 - 16) / 3 = 161.33.
    return (width - (columns - 1) * 8.0) / columns;
}

QString PdfToolsUi::toolIdOf(const QString &location)
{
    // The query is cut before splitting, so "/pdf-tools/compress?x=1" still gives "compress".
    const QString path = location.section(u'?', 0, 0);
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() >= 2 && parts.front() == u"pdf-tools"_s ? parts.at(1) : QString();
}

bool PdfToolsUi::opensToolScreen(const QString &toolId)
{
    const PdfTool *tool = pdfToolById(toolId);
    // An unknown id gives false, just as a Screen tool does.
    return tool && tool->kind != PdfToolKind::Screen;
}

QVariantMap PdfToolsUi::sourceOf(const QString &path)
{
    return editor::EditorSource{path, core::AppFiles::basename(path), std::nullopt}.toVariant();
}

QStringList PdfToolsUi::dropArguments(const QStringList &paths)
{
    return QStringList{u"--action=pdf"_s} + paths;
}

void PdfToolsUi::dropFiles(const QStringList &paths)
{
    if (!paths.isEmpty())
        core::DesktopIntake::instance().receive(dropArguments(paths), std::nullopt);
}

} // namespace velto::pdf_tools
