#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::editor {

// The storage picker of the editors: the user's stored files of the given extensions, from every
// folder, newest first, searched by a query; a tap takes one file. It changes nothing on the
// server.
class EditorDrivePickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A load runs: the placeholder rows show while nothing is listed.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure of the last load, shown only while nothing is listed.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The rows: {id, name, subtitle, glyph, tone, thumb}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The query field's hint: "Cari .pdf, .docx".
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The empty panel's title and message when nothing is listed.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    explicit EditorDrivePickerState(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_files.empty() ? m_error : QString(); }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    // The files listed, newest first.
    [[nodiscard]] const std::vector<core::Json> &files() const { return m_files; }

    // Opens the picker for files of these extensions (without dots) and loads the list.
    Q_INVOKABLE void open(const QStringList &extensions);
    // The query field was submitted: its trimmed text becomes the query and the list reloads.
    Q_INVOKABLE void search(const QString &text);
    // Pull-to-refresh and the error panel's retry.
    Q_INVOKABLE void reload();
    // The listed file's map for a tapped row.
    Q_INVOKABLE [[nodiscard]] QVariantMap choose(const QString &id) const;
    // The sheet closed: answers still on their way change nothing.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();
    // A message bar; bad for failures.
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> load();

    QStringList m_extensions;
    QString m_query;
    std::vector<core::Json> m_files;
    bool m_loading = true;
    QString m_error;
    int m_opening = 0;
};

// Sorts stored files by their "updatedAt" text, largest first, and keeps each id once, the first
// time it appears in replies taken in order.
[[nodiscard]] std::vector<core::Json> mergeDriveReplies(const std::vector<core::Json> &replies);
// Whether a stored file is one of the kinds asked for (extensions without dots, lower case): by
// the extension of its "name", or by its "mime" type, whose subtype names the kind
// ("application/pdf" for "pdf"). The store's own filter is not relied on alone; a record that
// tells neither is taken at the store's word.
[[nodiscard]] bool editorPickerTakes(const core::Json &file, const QStringList &extensions);

} // namespace velto::editor
