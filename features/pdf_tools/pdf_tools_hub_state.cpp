/*
 * Builds the grouped tool list for the hub, filtered by the search text and, when the hub was
 * opened on a file, by that file's extension. start() stores the file and requests the
 * capabilities; groups() recomputes the list from the current file, query and capabilities
 * whenever it is read, and changed() signals that any of them moved.
 */
#include "features/pdf_tools/pdf_tools_hub_state.h"

#include "features/pdf_tools/pdf_tool_catalog.h"

#include <QColor>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

PdfToolsHubState::PdfToolsHubState(QObject *parent) : QObject(parent) {}

void PdfToolsHubState::start(const QVariant &extra)
{
    m_file = editor::EditorSource::fromVariant(extra);
    Q_EMIT changed();
    // The task is not awaited: the list shows at once and is refreshed when the capabilities
    // arrive.
    loadCaps();
}

QCoro::Task<> PdfToolsHubState::loadCaps()
{
    // The hub may be destroyed during the await, so the guarded pointer is checked before any
    // member is touched.
    QPointer<PdfToolsHubState> self(this);
    const PdfToolCaps caps = co_await PdfToolsApi::instance().caps();
    if (self)
        setCaps(caps);
}

void PdfToolsHubState::setCaps(const PdfToolCaps &caps)
{
    m_caps = caps;
    Q_EMIT changed();
}

void PdfToolsHubState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT changed();
}

QString PdfToolsHubState::subtitle() const
{
    return m_file ? m_file->name : u"Gabung, kompres, konversi, OCR, arsip & keamanan"_s;
}

QVariantList PdfToolsHubState::groups() const
{
    // The file's type is the text after its name's last point, or the whole name.
    const QString ext = m_file ? m_file->name.section(u'.', -1).toLower() : QString();
    QVariantList out;
    for (const PdfToolGroup group : pdfToolGroups()) {
        QVariantList tools;
        for (const PdfTool &tool : pdfTools()) {
            if (tool.group != group || !pdfToolMatches(tool, m_query))
                continue;
            // The extension was lowercased, so "Laporan.PDF" matches a tool that lists "pdf".
            if (m_file && !tool.exts.contains(ext))
                continue;
            // Tools without a server operation are always available. The others count as available
            // until capabilities are known, so no warning flashes while loading.
            const bool available = tool.op.isEmpty() || !m_caps || m_caps->has(tool.op);
            const QString line = available ? tool.subtitle : u"Belum tersedia di server"_s;
            tools << QVariantMap{
                {u"id"_s, tool.id},
                {u"title"_s, tool.title},
                {u"subtitle"_s, tool.subtitle},
                {u"line"_s, line},
                {u"icon"_s, tool.icon},
                {u"color"_s, QColor::fromRgba(tool.color)},
                {u"available"_s, available},
                {u"accessible"_s, tool.title + u". "_s + tool.subtitle +
                                      (available ? QString() : u". Belum tersedia di server"_s)}};
        }
        // A group whose tools were all filtered out is dropped, so no bare heading appears.
        if (!tools.isEmpty())
            out << QVariantMap{{u"label"_s, pdfToolGroupLabel(group)}, {u"tools"_s, tools}};
    }
    return out;
}

QVariantList PdfToolsHubState::tapFiles() const
{
    return m_file ? QVariantList{m_file->toVariant()} : QVariantList();
}

} // namespace velto::pdf_tools
