#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::mobility {

// The colleague picked as driver or passenger of a trip: the directory is fetched once when the
// sheet opens, then every change of the query narrows it (at most 60 rows).
class ColleagueSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    static constexpr int kShown = 60;

    using QObject::QObject;

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool loading() const { return m_loading; }

    // Fetches the directory; ready() follows, or failed() with the text to show.
    Q_INVOKABLE void load();
    Q_INVOKABLE void setQuery(const QString &query);

Q_SIGNALS:
    void changed();
    void ready();
    void failed(const QString &text);

private:
    std::vector<core::Json> m_people;
    QString m_query;
    bool m_loading = false;
};

} // namespace velto::mobility
