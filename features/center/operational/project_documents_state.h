#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <vector>

namespace velto::center {

class CenterApi;
class FormPageState;

// The documents of one project: grouped by type, filtered by type on the loaded list and
// searched on the server; each opened by its source, edited, deleted, and added from a picture,
// a local file, a storage file or a link.
// Not final: QML derives from the types it creates.
class ProjectDocumentsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    // In place of the list: "skeleton", "error" (with failure) or "" once a list came.
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // A reload failed while a list is shown: its sentence above the list ("" for none).
    Q_PROPERTY(QString reloadError READ reloadError NOTIFY changed)
    // [{value, label}] of the type chips after the all-chip; empty while nothing is loaded.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString allLabel READ allLabel NOTIFY changed)
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    // The shown groups in type order: [{key, header, icon, rows: [documentRow]}].
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // The empty note when nothing is shown: {title, message, action}.
    Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    explicit ProjectDocumentsState(QObject *parent = nullptr);
    ProjectDocumentsState(CenterApi &api, QObject *parent = nullptr);
    ~ProjectDocumentsState() override;

    [[nodiscard]] QString projectId() const { return m_id; }
    void setProjectId(const QString &id);
    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] QVariantMap failure() const { return m_items ? QVariantMap() : m_failure; }
    [[nodiscard]] QString reloadError() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QString allLabel() const;
    [[nodiscard]] QString filter() const { return m_filter; }
    [[nodiscard]] QString search() const { return m_search; }
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] QVariantMap empty() const;
    [[nodiscard]] bool canCreate() const;

    // Loads the list with the current search; only the newest load may set it.
    QCoro::Task<> load();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setFilter(const QString &key);

    // The menu of a document: [{id, label, icon, danger}], and its title.
    Q_INVOKABLE QVariantList menu(const QString &id) const;
    Q_INVOKABLE QString titleOf(const QString &id) const;
    // Opens a document by its source.
    Q_INVOKABLE void open(const QString &id);
    // "Unduh / bagikan" of an uploaded document.
    Q_INVOKABLE void download(const QString &id);
    Q_INVOKABLE void copyLink(const QString &id);
    Q_INVOKABLE void edit(const QString &id);
    // The question before a delete, and the delete once confirmed.
    Q_INVOKABLE QString deleteMessage(const QString &id) const;
    Q_INVOKABLE void remove(const QString &id);

    // The add sheet's five sources: [{id, label, subtitle, icon, tone}].
    Q_INVOKABLE static QVariantList addSources();
    // A source was chosen in the add sheet ("camera", "gallery", "file", "link"; "veldrive"
    // opens the storage's file picker).
    Q_INVOKABLE void addFrom(const QString &source);
    // A storage file was chosen in the storage's file picker (its file map).
    Q_INVOKABLE void driveFileChosen(const QVariantMap &file);

    // The upload form for a local file (also reached by the pickers).
    void uploadForm(const QString &path, const QString &name, qint64 size, bool image,
                    bool fromCamera);
    void linkForm(const QString &clipboard);

    // --- for the tests
    [[nodiscard]] int shownCount() const;

Q_SIGNALS:
    void projectIdChanged();
    void changed();
    // A form to show; header: {icon, tone, title, subtitle, preview (a local picture or "")}.
    void formRequested(velto::center::FormPageState *form, const QVariantMap &header);
    void toast(const QString &message, bool bad);
    // An uploaded picture to show full screen: {title, path}.
    void imageRequested(const QVariantMap &image);
    // A stored file to download and offer: {path, fileName, mime, query}.
    void downloadRequested(const QVariantMap &request);

private:
    [[nodiscard]] const core::Json *doc(const QString &id) const;
    [[nodiscard]] QString base() const;
    void openForm(FormPageState *form, const QVariantMap &header, const QString &success);
    QCoro::Task<> pick(QString source);
    void fetchRemote(QString address, QString name);

    CenterApi &m_api;
    QString m_id;
    std::unique_ptr<std::vector<core::Json>> m_items;
    QVariantMap m_failure;
    QString m_filter;
    QString m_search;
    quint64 m_sequence = 0;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center
