#pragma once

#include "core/json.h"
#include "core/load_slot.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace velto::careers {

// One application on the recruiters' side: who applied and where the application stands, and
// every move HR makes from here (stage moves, rejection, offer, hiring, AI screening,
// interviews and their results, rating and notes). Each action runs alone under the busy flag,
// then the record is read again.
class ApplicantScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString applicantId READ applicantId WRITE setApplicantId NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // Whether the user may manage recruitment.
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // {name, subtitle, initials, alumni, score, rating, contacts: [{glyph, label, url}]}
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    // The road to hiring: {steps: [{label, glyph, fill, ink, check, current, connector}],
    // off: {glyph, label, color} for a stage off the road (else empty), spoken}.
    Q_PROPERTY(QVariantMap track READ track NOTIFY changed)
    // "Alasan: …" under the track of a rejected application, or empty.
    Q_PROPERTY(QString rejectLine READ rejectLine NOTIFY changed)
    // [{glyph, tone, title, subtitle, action: "cv"|"portfolio"|"onboarding"|""}]
    Q_PROPERTY(QVariantList documents READ documents NOTIFY changed)
    // {has, score, tone, recommendation, summary, strengths, risks, screenedAt}
    Q_PROPERTY(QVariantMap ai READ ai NOTIFY changed)
    // [{id, title, when, where, interviewer, status, statusTone, score, recommendation, notes,
    //   joinUrl, online, resultLabel, resultTitle}]
    Q_PROPERTY(QVariantList interviews READ interviews NOTIFY changed)
    // [{label, value}]: only the lines with a value; "Melamar" always.
    Q_PROPERTY(QVariantList profile READ profile NOTIFY changed)
    // The free-text experience under the profile lines, or empty.
    Q_PROPERTY(QString experience READ experience NOTIFY changed)
    // [{title, subtitle}] of the earlier project assignments ("Riwayat projek VELTO").
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    // [{id, title, subtitle, glyph, tone}]
    Q_PROPERTY(QVariantList otherApplications READ otherApplications NOTIFY changed)
    // [{glyph, text, when}]; when is the relative time and the actor.
    Q_PROPERTY(QVariantList timeline READ timeline NOTIFY changed)
    // The bottom bar and its next step.
    Q_PROPERTY(bool showBottomBar READ showBottomBar NOTIFY changed)
    Q_PROPERTY(bool canSchedule READ canSchedule NOTIFY changed)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)
    Q_PROPERTY(QString nextTarget READ nextTarget NOTIFY changed)
    Q_PROPERTY(QString nextGlyph READ nextGlyph NOTIFY changed)
    // [{key, label, glyph, color, subtitle}] of the stage picker (the current stage left out).
    Q_PROPERTY(QVariantList stageOptions READ stageOptions NOTIFY changed)
    // HR's rating (0 for none) and notes: taken from the first record, then only from the user.
    Q_PROPERTY(int rating READ rating NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)

public:
    explicit ApplicantScreenState(QObject *parent = nullptr);

    [[nodiscard]] QString applicantId() const { return m_id; }
    void setApplicantId(const QString &id);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QString error() const
    {
        return m_load.failure.value(QStringLiteral("message")).toString();
    }
    [[nodiscard]] bool isLoaded() const { return m_record.has_value(); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QString stage() const;
    [[nodiscard]] QVariantMap track() const;
    [[nodiscard]] QString rejectLine() const;
    [[nodiscard]] QVariantList documents() const;
    [[nodiscard]] QVariantMap ai() const;
    [[nodiscard]] QVariantList interviews() const;
    [[nodiscard]] QVariantList profile() const;
    [[nodiscard]] QString experience() const;
    [[nodiscard]] QVariantList history() const;
    [[nodiscard]] QVariantList otherApplications() const;
    [[nodiscard]] QVariantList timeline() const;
    [[nodiscard]] bool showBottomBar() const;
    [[nodiscard]] bool canSchedule() const;
    [[nodiscard]] QString nextLabel() const;
    [[nodiscard]] QString nextTarget() const;
    [[nodiscard]] QString nextGlyph() const;
    [[nodiscard]] QVariantList stageOptions() const;
    [[nodiscard]] int rating() const;
    [[nodiscard]] QString notes() const;

    Q_INVOKABLE void load();
    // A move to a stage: "diterima", "ditolak" and "penawaran" ask first (the signals below);
    // the others are sent with notify false.
    Q_INVOKABLE void moveStage(const QString &stage);
    // The bottom bar's next step ("interview" opens the schedule sheet).
    Q_INVOKABLE void next();
    Q_INVOKABLE void reject(const QString &reason, bool notify);
    Q_INVOKABLE void offer(bool notify);
    // Hiring; startDay "yyyy-MM-dd", or empty when none was chosen.
    Q_INVOKABLE void accept(const QString &startDay, bool notify);
    Q_INVOKABLE void runScreening();
    // The schedule sheet's answer; a text comes back when something is missing.
    Q_INVOKABLE QString schedule(const QVariantMap &plan);
    Q_INVOKABLE void saveResult(const QString &interviewId, const QString &status, bool hasScore,
                                int score, const QString &recommendation, const QString &notes);
    // A star pressed: the current one clears the rating (sent as null), another sets it.
    Q_INVOKABLE void rate(int star);
    // "Simpan catatan": the notes as typed.
    Q_INVOKABLE void saveNotes(const QString &notes);
    Q_INVOKABLE void copyStatusLink();
    Q_INVOKABLE void openAdmin();
    Q_INVOKABLE void openLink(const QString &url);
    // A document row: "cv" opens the viewer, "portfolio" the link, "onboarding" copies its link.
    Q_INVOKABLE void openDocument(const QString &action, const QString &url);
    // Copies text (an onboarding link of the hiring answer) without a message.
    Q_INVOKABLE static void copyText(const QString &text);
    // The schedule sheet's starting kind and the applicant's stage-based choice.
    Q_INVOKABLE [[nodiscard]] QString suggestedKind() const;
    Q_INVOKABLE [[nodiscard]] bool meetConnected() const;
    Q_INVOKABLE [[nodiscard]] bool smtpConnected() const;

    [[nodiscard]] const core::Json *record() const { return m_record ? &*m_record : nullptr; }
    // The record as the server gave it (tests of the views).
    void setRecord(core::Json record);

Q_SIGNALS:
    void changed();
    void rejectRequested();
    void offerRequested();
    void acceptRequested(const QString &name);
    void scheduleRequested();
    // The hiring answer: shown once in its dialog and kept nowhere else.
    void accepted(const QVariantMap &answer);
    void cvRequested(const QString &id, const QString &name);
    void openRequested(const QString &id);

private:
    using Action = std::function<QCoro::Task<core::Json>()>;
    // Runs one action under the busy flag; nothing when busy.
    void act(Action action, QString success, std::function<QString(const core::Json &)> after = {});
    QCoro::Task<> runAct(Action action, QString success,
                         std::function<QString(const core::Json &)> after);
    QCoro::Task<> fetch();
    QCoro::Task<> runAccept(QString startDay, bool notify);
    // Sends the assessment change waiting for the running action, if any.
    void flushAssessment();
    void saveAssessment(core::Json body);
    void sendStage(const QString &stage, bool notify);
    [[nodiscard]] QString recordName() const;

    QString m_id;
    QString m_name;
    std::optional<core::Json> m_record;
    core::LoadSlot m_load;
    bool m_busy = false;
    // The assessment as the user sees it, seeded once from the first record.
    bool m_assessmentSeeded = false;
    int m_rating = 0;
    QString m_notes;
    // Assessment keys saved while another action ran: sent when it ends, the latest of each.
    core::Json m_pendingAssessment;
};

} // namespace velto::careers
