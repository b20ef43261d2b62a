#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::home::banners {

// The banner administration list: every banner in display order, reordering by dragging,
// switching on and off, and the way into the editor.
class BannerAdminState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The rows: {id, title, active, imageUrl, gradientStart, gradientEnd, pills: [{text, tone}]}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit BannerAdminState(QObject *parent = nullptr);
    ~BannerAdminState() override;

    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantList rows() const;
    // The banner with this id as the editor takes it, and the answer's role tags.
    [[nodiscard]] std::shared_ptr<const core::Json> banner(const QString &id) const;
    [[nodiscard]] std::shared_ptr<const core::Json> answer() const { return m_answer; }

    Q_INVOKABLE void load();
    // Moves the banner at from to the slot to (as the list reports it, before removal).
    Q_INVOKABLE void reorder(int from, int to);
    // Switches the banner on or off.
    Q_INVOKABLE void toggle(const QString &id);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    [[nodiscard]] core::Json *find(const QString &id);

    QString m_phase = QStringLiteral("loading");
    QString m_error;
    std::shared_ptr<core::Json> m_answer;
    std::shared_ptr<core::Json> m_banners; // array, in display order
};

} // namespace velto::home::banners
