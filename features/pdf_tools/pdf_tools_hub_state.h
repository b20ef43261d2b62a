#pragma once

#include "features/editor/editor_common.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::pdf_tools {

// The hub of the PDF tools: every tool by group, filtered by the search text and by the given
// file's type, with the server's capabilities deciding which server tools are available.
class PdfToolsHubState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The search text; every change regroups at once.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The app bar's second line: the given file's name or the suite's summary.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The scan tile shows: no file and no search text.
    Q_PROPERTY(bool showScan READ showScan NOTIFY changed)
    // The shown groups: {label, tools: [{id, title, subtitle, icon, color, available, line,
    // accessible}]}; empty shows "Alat tidak ditemukan".
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // The given file as an EditorSource map, or an empty map.
    Q_PROPERTY(QVariantMap file READ file NOTIFY changed)

public:
    explicit PdfToolsHubState(QObject *parent = nullptr);

    // The hub opens, with the route's extra data (an EditorSource map, or anything else).
    Q_INVOKABLE void start(const QVariant &extra);
    // The files a tile tap hands on: the hub's file as a one-element list, or none.
    Q_INVOKABLE QVariantList tapFiles() const;

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool showScan() const { return !m_file && m_query.isEmpty(); }
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] QVariantMap file() const { return m_file ? m_file->toVariant() : QVariantMap(); }

    void setCaps(const PdfToolCaps &caps);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadCaps();

    QString m_query;
    std::optional<editor::EditorSource> m_file;
    std::optional<PdfToolCaps> m_caps;
};

} // namespace velto::pdf_tools
