#pragma once

#include "features/assessment/assessment_api.h"
#include "features/engagement/engage_load.h"

#include <QSet>

#include <QStringList>
#include <QVariantList>

namespace velto::engage {

// A person's badge collection: the own shelf with statistics, progress and a pull that
// recomputes badges, or another person's earned badges.
class BadgesScreenState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    // A badge id to celebrate once the shelf has loaded (empty: none).
    Q_PROPERTY(QString celebrateId MEMBER m_celebrateId)
    // Whose shelf (empty: one's own).
    Q_PROPERTY(QString sub MEMBER m_sub)
    // "Lencana & Streak", or "Lencana <first name>" for another person.
    Q_PROPERTY(QString title READ title NOTIFY loadChanged)
    Q_PROPERTY(bool own READ own NOTIFY loadChanged)
    // A pull is running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // The competency badges section shows: one's own shelf, the assessment feature on, and the
    // badges loaded.
    Q_PROPERTY(bool asmShown READ asmShown NOTIFY asmChanged)
    // One row per competency badge (see asmBadgeRow); the count for the header.
    Q_PROPERTY(QVariantList asmBadges READ asmBadges NOTIFY asmChanged)
    Q_PROPERTY(int asmCount READ asmCount NOTIFY asmChanged)
public:
    explicit BadgesScreenState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool own() const;
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool asmShown() const;
    [[nodiscard]] QVariantList asmBadges() const;
    [[nodiscard]] int asmCount() const { return m_asm ? static_cast<int>(m_asm->size()) : 0; }

    // Loads the competency badges once, on one's own shelf with the assessment feature on; the
    // view calls it once its route is read, and a change of the feature set tries again.
    Q_INVOKABLE void startAssessment();

    // The pull: on the own shelf the server recomputes first and new badges are celebrated.
    Q_INVOKABLE void refresh();
    // The overlay has closed: its badges are reported seen, and after a pull's celebration the
    // competency badges load again.
    Q_INVOKABLE void markSeen(const QStringList &ids);

Q_SIGNALS:
    void refreshingChanged();
    void asmChanged();
    void celebrate(const QVariantList &badges);
    void toast(const QString &message, bool bad);

protected:
    QCoro::Task<QVariant> fetch() override;
    void onLoaded() override;

private:
    QCoro::Task<> runRefresh();
    QCoro::Task<> loadAssessment();
    [[nodiscard]] bool wantsAssessment() const;

    QString m_celebrateId;
    QString m_sub;
    bool m_mine = false;
    bool m_celebrated = false;
    bool m_refreshing = false;
    QVariantList m_catalog;
    bool m_asmStarted = false;
    bool m_asmAfterCelebration = false;
    std::optional<QList<assessment::AsmBadge>> m_asm;
    QList<assessment::CertSummary> m_certificates;
    // Competency badges that were new during this visit: they keep their mark until it ends.
    QSet<QString> m_asmNew;
};

} // namespace velto::engage
