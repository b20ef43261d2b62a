#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::office {

class OfficeApi;

// One submitted week of one employee as its reviewer sees it, approved or sent back from here
// when the server allows.
class TimesheetWeekScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed" or "shown".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // "Timesheet saya" for the user's own week, else the owner's name.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // {initials, name, range, total, statusLabel, statusTone}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // The submitter's and the reviewer's notes; empty when blank.
    Q_PROPERTY(QString submitNote READ submitNote NOTIFY changed)
    Q_PROPERTY(QString reviewNote READ reviewNote NOTIFY changed)
    Q_PROPERTY(QVariantMap grid READ grid NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(bool own READ own NOTIFY changed)
    Q_PROPERTY(bool canReview READ canReview NOTIFY changed)
    // The message of the approval question.
    Q_PROPERTY(QString approveQuestion READ approveQuestion NOTIFY changed)

public:
    explicit TimesheetWeekScreenState(QObject *parent = nullptr);
    TimesheetWeekScreenState(OfficeApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void open(const QString &id);
    Q_INVOKABLE void reload();
    // The answered question: approve, or reject with the reason.
    Q_INVOKABLE void review(bool approve, const QString &note);
    // Opens the week in the user's own timesheet.
    Q_INVOKABLE void openOwn();

    [[nodiscard]] QString content() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QString submitNote() const;
    [[nodiscard]] QString reviewNote() const;
    [[nodiscard]] QVariantMap grid() const;
    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] bool own() const;
    [[nodiscard]] bool canReview() const;
    [[nodiscard]] QString approveQuestion() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> reviewTask(bool approve, QString note);
    [[nodiscard]] core::Json week() const;
    [[nodiscard]] core::Json response() const;

    OfficeApi &m_api;
    QString m_id;
    std::shared_ptr<const core::Json> m_response;
    QVariantMap m_failure;
    bool m_loading = true;
    bool m_busy = false;
};

// The timesheet weeks that reach the user for review, by status.
class TimesheetApprovalsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "submitted", "approved" or "rejected".
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    // The filter chips: {value, label}.
    Q_PROPERTY(QVariantList filters READ filters CONSTANT)
    // "loading", "failed", "empty" or "list".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {id, initials, title, subtitle, meta, trailing, statusLabel, statusTone}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)

public:
    explicit TimesheetApprovalsState(QObject *parent = nullptr);
    TimesheetApprovalsState(OfficeApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void open();
    Q_INVOKABLE void choose(const QString &filter);
    Q_INVOKABLE void reload();

    [[nodiscard]] QString filter() const { return m_filter; }
    [[nodiscard]] QVariantList filters() const;
    [[nodiscard]] QString content() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] QString emptyTitle() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    OfficeApi &m_api;
    QString m_filter = QStringLiteral("submitted");
    QVariantList m_rows;
    bool m_loaded = false;
    QVariantMap m_failure;
    bool m_loading = true;
    quint64 m_epoch = 0;
};

} // namespace velto::office
