#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <utility>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

struct AppFeature;

// How often and how recently this device opened each feature, and the ranking that mixes a
// feature's fixed weight with that history (kept under "feature_usage_v1", shared by all users).
class FeatureUsage final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Goes up by one when the stored history has been read; lists sorted by usage rebuild on it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    // A feature's history: the number of uses and the last use (ms since the epoch).
    struct Entry
    {
        qint64 count = 0;
        qint64 lastMs = 0;
    };

    static FeatureUsage &instance();
    static FeatureUsage *create(QQmlEngine *, QJSEngine *);

    // Reads the stored history once per process; later calls return at once. Never throws.
    void ensureLoaded();
    // Notes one use of key now and writes the whole history. Never throws.
    Q_INVOKABLE void record(const QString &key);

    [[nodiscard]] double score(const AppFeature &feature) const;
    // The features by score, highest first (equal scores keep their order).
    [[nodiscard]] std::vector<AppFeature> sort(std::vector<AppFeature> features) const;

    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] const QHash<QString, Entry> &counts() const { return m_counts; }

    // Forgets what was read, so the next ensureLoaded reads the store again (tests).
    void resetForTest();

    static constexpr auto kPrefKey = "feature_usage_v1";

Q_SIGNALS:
    void revisionChanged();

private:
    FeatureUsage() = default;
    void write() const;

    QHash<QString, Entry> m_counts;
    bool m_loaded = false;
    int m_revision = 0;
};

} // namespace velto::core
