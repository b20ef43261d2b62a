#pragma once

#include "core/json.h"
#include "core/load_slot.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace velto::careers {

// One content line of a posting as the recruiters read it: a block heading, a sub-heading, a
// bullet or a paragraph.
struct JobContentLine
{
    QString kind; // "heading", "sub", "bullet", "para"
    QString text;
};

// The recruiter's view of one job posting: status and numbers, the candidate funnel, the nearest
// interviews, the poster, the inclusive-language warnings and the content, with every action on
// the posting (status moves, duplicate, delete, links). Everything comes from one job request.
class JobAdminState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString jobId READ jobId WRITE setJobId NOTIFY changed)
    // The title shown until the job has loaded.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString appTitle READ appTitle NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // A status action is running.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // {header: {...}, statusButton: {...}, poster: {...}, posterAction, footer, menu: {...},
    //  salary, publicUrl}
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // [{key, label, glyph, color, count, fraction, a11y}] in stage order.
    Q_PROPERTY(QVariantList funnel READ funnel NOTIFY changed)
    // [{applicantId, name, glyph, subtitle}]
    Q_PROPERTY(QVariantList upcoming READ upcoming NOTIFY changed)
    // The inclusive-language lines of the stored warnings.
    Q_PROPERTY(QStringList warnings READ warnings NOTIFY changed)
    // [{kind, text}] of the content card.
    Q_PROPERTY(QVariantList content READ content NOTIFY changed)
    // The job as the server sent it (the editor and the poster studio start from it).
    Q_PROPERTY(QVariantMap record READ record NOTIFY changed)

public:
    explicit JobAdminState(QObject *parent = nullptr);

    [[nodiscard]] QString jobId() const { return m_id; }
    void setJobId(const QString &id);
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString appTitle() const;
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_job.has_value(); }
    [[nodiscard]] QString error() const
    {
        return m_load.failure.value(QStringLiteral("message")).toString();
    }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] QVariantList funnel() const;
    [[nodiscard]] QVariantList upcoming() const;
    [[nodiscard]] QStringList warnings() const;
    [[nodiscard]] QVariantList content() const;
    [[nodiscard]] QVariantMap record() const;

    Q_INVOKABLE void load();
    // The status button: publish at once, close after confirmRequested("close"), reopen after
    // a date from reopenRequested().
    Q_INVOKABLE void statusAction();
    Q_INVOKABLE void close();
    // Reopens with a new deadline "yyyy-MM-dd".
    Q_INVOKABLE void reopen(const QString &day);
    Q_INVOKABLE void unpublish();
    Q_INVOKABLE void duplicate();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void copyPublicLink();
    Q_INVOKABLE void openPublicLink();
    Q_INVOKABLE void copyPosterLink();
    Q_INVOKABLE void shareLink();
    // The withdraw confirmation's text (it names the careers site).
    Q_INVOKABLE [[nodiscard]] static QString unpublishText();

    void setJob(core::Json job);
    // The share text of a job.
    [[nodiscard]] static QString shareText(const core::Json &job);
    // The content lines of one markdown-lite text under its heading; nothing for a blank text.
    [[nodiscard]] static QList<JobContentLine> contentLines(const QString &heading,
                                                            const QString &text);

Q_SIGNALS:
    void changed();
    void confirmRequested(const QString &action);
    void reopenRequested();
    // The copy was made: the screen is replaced by the copy's detail.
    void duplicated(const QString &id);
    void removed();

private:
    using Operation = std::function<QCoro::Task<core::Json>()>;
    QCoro::Task<> fetch();
    void act(Operation operation, QString message);
    QCoro::Task<> runAct(Operation operation, QString message);
    QCoro::Task<> runDuplicate();
    QCoro::Task<> runRemove();
    QCoro::Task<> runShare(QString text, QString subject);
    [[nodiscard]] QString status() const;

    QString m_id;
    QString m_title;
    std::optional<core::Json> m_job;
    core::LoadSlot m_load;
    bool m_busy = false;
};

} // namespace velto::careers
