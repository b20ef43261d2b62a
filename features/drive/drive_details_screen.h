#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::drive {

class DriveApi;
class DriveScreenState;

// The details page of one stored file: its information, index state and actions, the entry to
// its access, its access figures, versions with restore, access history and technical metadata.
// It answers the browser whether anything about the file changed while it was open.
class DriveDetailsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Header: name, thumb, glyph, tone, statusLabel, statusTone, restricted, openLabel, openGlyph.
    Q_PROPERTY(QVariantMap header READ header NOTIFY fileChanged)
    // "Informasi": [{label, value}].
    Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY fileChanged)
    // The explanation of the index state, the summary and the tags.
    Q_PROPERTY(QString statusText READ statusText NOTIFY fileChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY fileChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY fileChanged)
    // The user may re-index the file (and read its text on this computer where offered).
    Q_PROPERTY(bool canIndex READ canIndex NOTIFY fileChanged)
    Q_PROPERTY(bool canOcr READ canOcr NOTIFY fileChanged)
    // The user owns the file (or administers the storage): "Atur akses" shows.
    Q_PROPERTY(bool owner READ owner NOTIFY fileChanged)
    Q_PROPERTY(QString accessSubtitle READ accessSubtitle NOTIFY fileChanged)
    // The progress text of a running index action, empty when none runs.
    Q_PROPERTY(QString busy READ busy NOTIFY busyChanged)
    // The figures, versions and history have come in at least once.
    Q_PROPERTY(bool loaded READ loaded NOTIFY insightsChanged)
    // The friendly text of the last failed load, empty when none.
    Q_PROPERTY(QString error READ error NOTIFY insightsChanged)
    // [{label, value, glyph}] of downloads, previews, office opens and bandwidth.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY insightsChanged)
    // [{id, number, title, subtitle}].
    Q_PROPERTY(QVariantList versions READ versions NOTIFY insightsChanged)
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY fileChanged)
    // The first 40 events: [{title, subtitle, glyph}].
    Q_PROPERTY(QVariantList events READ events NOTIFY insightsChanged)
    // Metadata: plain entries [{label, value}] and nested ones [{key, json}], in the server's
    // order.
    Q_PROPERTY(QVariantList metaRows READ metaRows NOTIFY fileChanged)
    Q_PROPERTY(QVariantList metaNested READ metaNested NOTIFY fileChanged)
    // Something about the file changed: the browser reloads when the page closes.
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    Q_PROPERTY(QString fileId READ fileId NOTIFY fileChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged)

public:
    explicit DriveDetailsScreenState(QObject *parent = nullptr);

    // Starts with a file map and the label of its folder, then loads the figures.
    void start(core::Json file, QString folderLabel);
    // Starts with a file the browser lists.
    Q_INVOKABLE void openFrom(velto::drive::DriveScreenState *browser, const QString &id);

    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList infoRows() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QStringList tags() const;
    [[nodiscard]] bool canIndex() const;
    [[nodiscard]] bool canOcr() const;
    [[nodiscard]] bool owner() const;
    [[nodiscard]] QString accessSubtitle() const;
    [[nodiscard]] QString busy() const { return m_busy; }
    [[nodiscard]] bool loaded() const { return m_insights.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList stats() const;
    [[nodiscard]] QVariantList versions() const;
    [[nodiscard]] bool canRestore() const;
    [[nodiscard]] QVariantList events() const;
    [[nodiscard]] QVariantList metaRows() const;
    [[nodiscard]] QVariantList metaNested() const;
    [[nodiscard]] bool dirty() const { return m_dirty; }
    [[nodiscard]] QString fileId() const;
    [[nodiscard]] QString fileName() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void reindex();
    Q_INVOKABLE void ocr();
    Q_INVOKABLE void restore(const QString &versionId);
    // The access sheet saved a change: the visibility is read again.
    Q_INVOKABLE void accessSaved();
    // Copies the whole metadata as indented JSON.
    Q_INVOKABLE void copyMetadata();

    // The Indonesian verb of an access-history action.
    [[nodiscard]] static QString accessLabel(const QString &action);
    // A date of the server as "EEE, d MMM yyyy · HH:mm" in local time; the raw text when it does
    // not parse; "—" when empty.
    [[nodiscard]] static QString dateLabel(const QString &text);
    // JSON indented by two blanks, cut after 6000 characters.
    [[nodiscard]] static QString nestedJson(const core::Json &value);

Q_SIGNALS:
    void fileChanged();
    void busyChanged();
    void insightsChanged();
    void dirtyChanged();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> reindexTask();
    QCoro::Task<> ocrTask();
    QCoro::Task<> restoreTask(QString versionId);
    QCoro::Task<> accessTask();
    void setKey(const char *key, const QString &value);
    void setBusy(const QString &text);
    void markDirty();
    [[nodiscard]] DriveApi &api() const;
    [[nodiscard]] const core::Json &metadata() const;

    core::Json m_file;
    QString m_folderLabel;
    std::optional<core::Json> m_insights;
    QString m_error;
    QString m_busy;
    bool m_dirty = false;
    bool m_loading = false;
};

} // namespace velto::drive
