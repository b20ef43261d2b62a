#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <utility>

namespace velto::recorder {

struct Recording;

// The recordings on this computer: search, the banner of a running capture and the start of a
// new recording.
class RecorderListScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The filtered recordings as rows (id, title, when, place, live, badges).
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // Nothing loaded yet: the skeleton rows.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The first load failed and nothing can be shown.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // A capture runs: the banner and the red button.
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
    Q_PROPERTY(QString bannerPhase READ bannerPhase NOTIFY changed)
    // How many recordings are stored before filtering.
    Q_PROPERTY(int total READ total NOTIFY changed)
    // The new-recording sheet's switch starts here.
    Q_PROPERTY(bool autoTranscribe READ autoTranscribe CONSTANT)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
public:
    explicit RecorderListScreenState(QObject *parent = nullptr);
    ~RecorderListScreenState() override;

    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] bool loading() const { return !m_loaded; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] QString bannerTitle() const;
    [[nodiscard]] QString bannerPhase() const;
    [[nodiscard]] int total() const { return static_cast<int>(m_ids.size()); }
    [[nodiscard]] bool autoTranscribe() const;
    [[nodiscard]] bool starting() const { return m_starting; }

    // Closes cut-off recordings, then loads (the page's first load).
    Q_INVOKABLE void open();
    Q_INVOKABLE void load();
    // Starts a recording; liveRequested on success, failed with the sentence otherwise.
    // speakers 0 means automatic.
    Q_INVOKABLE void start(const QString &title, bool transcribe, int speakers);

Q_SIGNALS:
    void changed();
    void liveRequested();
    void failed(const QString &message);

private:
    QCoro::Task<> startTask(QString title, bool transcribe, int speakers);
    void onEngine();

    // The search text of each recording as of its last save, so that a keystroke only compares.
    [[nodiscard]] const QString &searchTextOf(const Recording &recording) const;

    QStringList m_ids;
    mutable QHash<QString, std::pair<QDateTime, QString>> m_searchTexts;
    bool m_loaded = false;
    QString m_errorText;
    QString m_query;
    bool m_active = false;
    bool m_starting = false;
};

} // namespace velto::recorder
