#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::engage {

// The card of a social-feed post of kind "kudos", read from the post's "kudos" map: {template,
// message (the caption when the map has none), values, recipients, recipientsLabel, kudosId}.
// Recipients come without pictures, so their avatars show initials; a recipient with a user
// name is labelled "@" + that name.
[[nodiscard]] QVariantMap feedKudosCard(const core::Json &kudos, const QString &fallbackMessage);

// FeedKudosCard's reader for QML.
class FeedKudos final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QVariantMap card(const QVariantMap &kudos, const QString &fallbackMessage);
};

} // namespace velto::engage
