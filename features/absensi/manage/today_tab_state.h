#pragma once

#include "core/json.h"
#include "features/absensi/optional_json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::absensi::manage {

// One project's team on one day: counts, a status filter, each member's times and photo, and the
// member sheet with the correction. The latest load decides what is shown.
class TodayTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The text of the last load failure ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The header badge: "Admin Diradiv" or "Projek Leader".
    Q_PROPERTY(QString roleBadge READ roleBadge NOTIFY changed)
    // An admin with a project in the answer may edit it ("Ubah projek").
    Q_PROPERTY(bool canEditProject READ canEditProject NOTIFY changed)
    // The project shown, as the project form reads it (empty without one).
    Q_PROPERTY(QVariantMap project READ project NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    // More than one project to switch between: the name opens the picker.
    Q_PROPERTY(bool canSwitchProject READ canSwitchProject NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    // "<location> · radius <m> m".
    Q_PROPERTY(QString locationLine READ locationLine NOTIFY changed)
    // The day shown: "EEE, d MMM yyyy", its spoken form, and "yyyy-MM-dd".
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
    Q_PROPERTY(QString dateSpoken READ dateSpoken NOTIFY changed)
    Q_PROPERTY(QString day READ day NOTIFY changed)
    // The days the date picker offers: a year back to today.
    Q_PROPERTY(QString firstDay READ firstDay NOTIFY changed)
    Q_PROPERTY(QString lastDay READ lastDay NOTIFY changed)
    // "<present>/<total> hadir" and the share present (0..1).
    Q_PROPERTY(QString presentLine READ presentLine NOTIFY changed)
    Q_PROPERTY(double presentRatio READ presentRatio NOTIFY changed)
    // The status chips: {key, label, tone, count, selected}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // The members that pass the filter: {index, name, line, badges, label, tone, photo, initials}.
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)

public:
    explicit TodayTabState(QObject *parent = nullptr);
    ~TodayTabState() override;

    [[nodiscard]] bool hasAnswer() const { return m_answer.has_value(); }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString roleBadge() const;
    [[nodiscard]] bool canEditProject() const;
    [[nodiscard]] QVariantMap project() const;
    [[nodiscard]] QString projectName() const;
    [[nodiscard]] bool canSwitchProject() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString locationLine() const;
    [[nodiscard]] QString dateLabel() const;
    [[nodiscard]] QString dateSpoken() const;
    [[nodiscard]] QString day() const;
    [[nodiscard]] QString firstDay() const;
    [[nodiscard]] QString lastDay() const;
    [[nodiscard]] QString presentLine() const;
    [[nodiscard]] double presentRatio() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantList members() const;

    // Loads the day again (start, pull-to-refresh, retry, after a change).
    Q_INVOKABLE void load();
    // A status chip: filters at once, without a load.
    Q_INVOKABLE void setFilter(const QString &key);
    // A project chosen in the picker.
    Q_INVOKABLE void setProject(const QString &id);
    // A day chosen in the date picker ("yyyy-MM-dd").
    Q_INVOKABLE void setDay(const QString &day);
    // The member sheet of a member (index into the team): name, line, remark, hasCard, card,
    // photoIn, photoOut, kode, and the correction's arguments (clockIn, clockOut, kind,
    // jadwalMasuk).
    Q_INVOKABLE QVariantMap member(int index) const;

    // Whether a member's label passes a chip ("izin" also keeps "sakit" and "cuti").
    [[nodiscard]] static bool passes(const QString &filter, const core::Json &label);
    // The small line of a member row.
    [[nodiscard]] static QString memberLine(const core::Json &member);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch(int generation);
    [[nodiscard]] const core::Json &answerMember(const char *key) const;
    [[nodiscard]] qint64 count(const char *key) const;

    OptionalJson m_answer;
    std::optional<QString> m_projectId;
    QDate m_date;
    QString m_filter = QStringLiteral("all");
    QString m_error;
    bool m_loading = true;
    int m_generation = 0;
};

} // namespace velto::absensi::manage
