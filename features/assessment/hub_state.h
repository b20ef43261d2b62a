#pragma once

#include "features/assessment/asm_load.h"
#include "features/assessment/asm_models.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::assessment {

// The assessment hub: the user's standing, the running attempt, the tracks with their tests, the
// competency map of the chosen track, badges (new ones celebrated once in the page's life),
// certificates and the latest attempts.
class HubState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The track asked for by the route's "track"; set before load().
    Q_PROPERTY(QString initialTrack WRITE setInitialTrack READ selectedTrack NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // A load is on its way (the pull's spinner waits for it).
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The hero's figures (see hero()).
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // The running attempt: title, deadline line and location; empty when none.
    Q_PROPERTY(QVariantMap active READ active NOTIFY changed)
    // The switcher's cells: id, name, accessible label.
    Q_PROPERTY(QVariantList tracks READ tracks NOTIFY changed)
    Q_PROPERTY(QString selectedTrack READ selectedTrack NOTIFY changed)
    // The shown track's card (see trackCard()); empty without tracks.
    Q_PROPERTY(QVariantMap track READ trackCard NOTIFY changed)
    // The shown track's tests in level, then mode order.
    Q_PROPERTY(QVariantList tests READ tests NOTIFY changed)
    // The shown track's competency map (see radar()); empty when it has no units.
    Q_PROPERTY(QVariantMap radar READ radar NOTIFY changed)
    Q_PROPERTY(QVariantList badges READ badges NOTIFY changed)
    Q_PROPERTY(QVariantList certificates READ certificates NOTIFY changed)
    // The first five attempts, and whether "Semua" shows (more than five).
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    Q_PROPERTY(bool historyMore READ historyMore NOTIFY changed)
    // Where "Materi" leads: the material of the selected track.
    Q_PROPERTY(QString materiLocation READ materiLocation NOTIFY changed)
public:
    explicit HubState(QObject *parent = nullptr);

    void setInitialTrack(const QString &track);
    [[nodiscard]] bool loaded() const { return m_hub.has_value(); }
    [[nodiscard]] bool loading() const { return m_load.loading; }
    [[nodiscard]] QString errorText() const { return asmLoadError(m_load); }
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantMap active() const;
    [[nodiscard]] QVariantList tracks() const;
    [[nodiscard]] QString selectedTrack() const { return m_selected; }
    [[nodiscard]] QVariantMap trackCard() const;
    [[nodiscard]] QVariantList tests() const;
    [[nodiscard]] QVariantMap radar() const;
    [[nodiscard]] QVariantList badges() const;
    [[nodiscard]] QVariantList certificates() const;
    [[nodiscard]] QVariantList history() const;
    [[nodiscard]] bool historyMore() const;
    [[nodiscard]] QString materiLocation() const;

    // On opening, pull to refresh, retry and every return from a page the hub opened.
    Q_INVOKABLE void load();
    Q_INVOKABLE void selectTrack(const QString &id);
    // A badge tile: its celebration again, nothing reported.
    Q_INVOKABLE void replayBadge(int index);
    // The celebration closed: report says the shown badges are reported seen.
    Q_INVOKABLE void celebrationClosed(bool report);
    // A certificate tile: the record goes to its page; returns the page's location.
    Q_INVOKABLE QString openCertificate(int index);

    // A test as its tile shows it: mode, title, meta line, quota line and best score.
    [[nodiscard]] static QVariantMap tileOf(const BlueprintCard &card);
    // An attempt as its row shows it: score, title, meta, status and where it leads.
    [[nodiscard]] static QVariantMap rowOf(const AttemptSummary &attempt);
    // A stable sort by level (dasar, terampil, mahir, ahli, others) then mode (practice,
    // internal, proctored, recruitment, others).
    [[nodiscard]] static QList<BlueprintCard> sortedBlueprints(QList<BlueprintCard> blueprints);

Q_SIGNALS:
    void changed();
    // Show these celebration entries; report: closing marks them seen.
    void celebrate(const QVariantList &entries, bool report);

private:
    void onLoaded();
    [[nodiscard]] const AsmTrack *shownTrack() const;

    std::optional<AssessmentHub> m_hub;
    core::LoadSlot m_load;
    QString m_selected;
    bool m_celebrationDone = false;
    QStringList m_celebrated;
};

// Every attempt of the user, newest first, as rows of the history page.
class HistoryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // A load is on its way (the pull's spinner waits for it).
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One row per attempt (see HubState::rowOf).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit HistoryState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_rows.has_value(); }
    [[nodiscard]] bool loading() const { return m_load.loading; }
    [[nodiscard]] QString errorText() const { return asmLoadError(m_load); }
    [[nodiscard]] QVariantList rows() const { return m_rows.value_or(QVariantList()); }

    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    std::optional<QVariantList> m_rows;
    core::LoadSlot m_load;
};

} // namespace velto::assessment
