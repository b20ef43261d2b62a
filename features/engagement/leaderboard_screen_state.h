#pragma once

#include "features/engagement/leaderboard_rows.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <memory>

namespace velto::engage {

struct LbEntry;
struct LbMeta;
struct LbResult;

// The weekly leaderboard: the boards the server offers, one metric and one of the last eight
// weeks, the podium, the rows, the user's own standing and the breakdown of each score. Only the
// newest board request may change what is shown.
class LeaderboardScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error" or "data": the catalogue's state.
    Q_PROPERTY(QString view READ view NOTIFY changed)
    // The catalogue's failure, shown while there is no catalogue.
    Q_PROPERTY(QString metaError READ metaError NOTIFY changed)
    // The boards {id, title}, the selected board and its title.
    Q_PROPERTY(QVariantList boards READ boards NOTIFY changed)
    Q_PROPERTY(QString board READ board NOTIFY changed)
    Q_PROPERTY(QString boardTitle READ boardTitle NOTIFY changed)
    // The metric chips {id, label, selected}.
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY changed)
    // The week chips {label, value, selected}; the shown week's label below them.
    Q_PROPERTY(QVariantList weeks READ weeks NOTIFY changed)
    Q_PROPERTY(QString weekCaption READ weekCaption NOTIFY changed)
    Q_PROPERTY(bool optedOut READ optedOut NOTIFY changed)
    // A board is shown, and a newer load of it runs.
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The last board load's failure; empty after a success.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The podium in standing order (second, first, third) and the rows after the third, each
    // as leaderboardEntry gives it.
    Q_PROPERTY(QVariantList podium READ podium NOTIFY changed)
    Q_PROPERTY(velto::engage::LeaderboardRows *rows READ rows CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // "<n> peserta · …" under the board, and the bottom bar's line.
    Q_PROPERTY(QString participantsText READ participantsText NOTIFY changed)
    Q_PROPERTY(QString meText READ meText NOTIFY changed)
    // The points rules {label, points}.
    Q_PROPERTY(QVariantList rules READ rules NOTIFY changed)
public:
    explicit LeaderboardScreenState(QObject *parent = nullptr);
    ~LeaderboardScreenState() override;

    [[nodiscard]] QString view() const;
    [[nodiscard]] QString metaError() const { return m_metaError; }
    [[nodiscard]] QVariantList boards() const;
    [[nodiscard]] QString board() const { return m_board; }
    [[nodiscard]] QString boardTitle() const;
    [[nodiscard]] QString metric() const { return m_metric; }
    [[nodiscard]] QString week() const { return m_week; }
    [[nodiscard]] QVariantList metrics() const;
    [[nodiscard]] QVariantList weeks() const;
    [[nodiscard]] QString weekCaption() const;
    [[nodiscard]] bool optedOut() const;
    [[nodiscard]] bool hasResult() const { return m_result != nullptr; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList podium() const;
    [[nodiscard]] LeaderboardRows *rows() const { return m_rows; }
    [[nodiscard]] int rowCount() const { return m_rows->rowCount(); }
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QString participantsText() const;
    [[nodiscard]] QString meText() const;
    [[nodiscard]] QVariantList rules() const;
    [[nodiscard]] QString unit() const;

    // Loads the catalogue, then the board (on opening, "Coba lagi", back from the settings).
    Q_INVOKABLE void loadMeta();
    // Loads the selected board for the selected metric and week.
    Q_INVOKABLE void load();
    // "Coba lagi" of the catalogue's error panel.
    Q_INVOKABLE void retryMeta();
    // Chooses a board, a metric or a week (empty: this week) and loads.
    Q_INVOKABLE void chooseBoard(const QString &id);
    Q_INVOKABLE void chooseMetric(const QString &id);
    Q_INVOKABLE void chooseWeek(const QString &value);
    // The breakdown sheet of the shown entry at index: {entry, header, rows}.
    Q_INVOKABLE [[nodiscard]] QVariantMap breakdown(int index) const;

    QCoro::Task<> runLoadMeta();
    QCoro::Task<> runLoad();

Q_SIGNALS:
    void changed();

private:
    // Hands the shown result's entries to the rows.
    void refreshRows();

    std::unique_ptr<LbMeta> m_meta;
    std::unique_ptr<LbResult> m_result;
    LeaderboardRows *m_rows = nullptr;
    QString m_metaError;
    QString m_board;
    QString m_metric = QStringLiteral("points");
    QString m_week;
    QString m_error;
    bool m_loading = false;
    quint64 m_sequence = 0;
};

} // namespace velto::engage
