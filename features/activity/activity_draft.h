#pragma once

#include "core/json.h"
#include "features/activity/activity_models.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velto::activity {

// An activity made on the device (a recording, an imported file, a manual entry) in the form
// it is stored and uploaded in; its client id stays the same through every attempt.
struct ActivityDraft
{
    QString clientId;
    Sport sport = Sport::Other;
    QString title;
    QString description;
    QString source = QStringLiteral("manual"); // "gps", "import" or "manual"
    QString sourceApp;
    QString device;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;
    std::optional<qint64> movingS;
    std::optional<qint64> elapsedS;
    std::optional<double> distanceM;
    std::optional<double> calories;
    std::optional<qint64> steps;
    std::optional<int> avgHr;
    std::optional<int> maxHr;
    QList<ActPt> points;
    QList<HrSample> hr;
    std::optional<QString> visibility;

    // The upload form: keys in a fixed order, empty and absent figures left out.
    [[nodiscard]] core::Json toJson() const;
    // The same form as its text (what toJson().dump() gives), made one point at a time: a long
    // track's points never all stand as JSON values at once.
    [[nodiscard]] QByteArray toJsonText() const;
    // Reads a stored draft; none when "startedAt" is missing or unreadable.
    [[nodiscard]] static std::optional<ActivityDraft> fromJson(const core::Json &json);
    // fromJson() of the draft's JSON text, its points and samples taken one at a time as they
    // are read; none also when the text is not one JSON value or nests too deeply.
    [[nodiscard]] static std::optional<ActivityDraft> fromJsonText(QByteArrayView text);
};

} // namespace velto::activity
