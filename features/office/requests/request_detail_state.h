#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velto::office {

class OfficeApi;

// One request as its requester, approver or HR sees it: header, approval steps, its data, the
// changed personal data, the balance, warnings, attachments, the attendance write-back, the
// letter draft, the timeline and the comment box, with the actions the server allows.
class RequestDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading" (skeleton), "failed" (error panel, nothing loaded yet) or "shown".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The app bar's title: the kind's label ("Pengajuan" before the first load).
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Everything the page shows, one key per card.
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // An action runs: the cancel, send, approve and reject buttons are disabled.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The comment being written; it empties once it was sent.
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)

public:
    explicit RequestDetailState(QObject *parent = nullptr);
    RequestDetailState(OfficeApi &api, QObject *parent = nullptr);
    ~RequestDetailState() override;

    Q_INVOKABLE void open(const QString &id);
    // Pull to refresh and the error panel's retry.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void approve(const QString &comment);
    Q_INVOKABLE void reject(const QString &reason);
    Q_INVOKABLE void sendComment();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void resync();
    // Uploads files picked from a source of the source sheet.
    Q_INVOKABLE void uploadFrom(const QString &source);
    // A tap on an attachment tile: downloads it and offers it.
    Q_INVOKABLE void openAttachment(int index);
    Q_INVOKABLE void openLetter();

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString comment() const { return m_comment; }
    void setComment(const QString &text);

    // The request shown, for the tests.
    [[nodiscard]] const core::Json *request() const { return m_request.get(); }
    // The approve dialog's text and the approve button's label for the shown request.
    [[nodiscard]] QString approveLabel() const;
    [[nodiscard]] QString approveHelp() const;

Q_SIGNALS:
    void changed();
    void commentChanged();
    void toast(const QString &message, bool bad);
    // A file to hand to the user: the Center path, its name and type.
    void download(const QString &path, const QString &fileName, const QString &mime);
    // A location of the app to push.
    void navigate(const QString &location);

private:
    using Action = std::function<QCoro::Task<core::Json>()>;
    QCoro::Task<> load();
    // Runs one action: busy while it runs, the answer replaces the request, then the toast.
    QCoro::Task<bool> act(Action action, QString message);
    QCoro::Task<> commentTask(QString text);
    QCoro::Task<> uploadTask(QString source);
    void run(Action action, const QString &message);
    [[nodiscard]] bool finalApproval() const;
    [[nodiscard]] QVariantList infoRows() const;
    [[nodiscard]] QVariantMap syncCard() const;
    [[nodiscard]] QVariantList events() const;

    OfficeApi &m_api;
    QString m_id;
    std::shared_ptr<const core::Json> m_request;
    QVariantMap m_failure;
    bool m_busy = false;
    QString m_comment;
};

} // namespace velto::office
