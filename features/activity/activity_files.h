#pragma once

#include "features/activity/activity_draft.h"
#include "features/activity/activity_models.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace velto::activity {

// An activity read from a GPX, TCX or FIT file, before it becomes a draft.
struct ParsedActivity
{
    QString format; // "gpx", "tcx" or "fit"
    std::optional<Sport> sport;
    QString title;
    QList<ActPt> points;
    QList<HrSample> hr;
    std::optional<QDateTime> startedAt;
    std::optional<qint64> elapsedS;
    std::optional<qint64> movingS;
    std::optional<double> distanceM;
    std::optional<double> calories;
    QString device;

    // The activity's start in local time: the stated start, else the first point or sample
    // that has a time. A point without a time (0) never makes the start the Unix epoch.
    [[nodiscard]] std::optional<QDateTime> start() const;
};

// A file that cannot be used as an activity; the message is shown to the user as it stands.
class ActivityFileException final : public std::runtime_error
{
public:
    explicit ActivityFileException(const QString &message);
    [[nodiscard]] QString message() const { return m_message; }

private:
    QString m_message;
};

// Reads a whole activity file; the name is used only for its extension. Throws
// ActivityFileException for a file it cannot use and std::out_of_range for a truncated FIT (its
// text, in Indonesian, says that the file ends inside a record).
[[nodiscard]] ParsedActivity parseActivityFile(const QByteArray &bytes, const QString &name);
[[nodiscard]] ParsedActivity parseGpx(const QString &text);
[[nodiscard]] ParsedActivity parseTcx(const QString &text);
[[nodiscard]] ParsedActivity parseFit(const QByteArray &bytes);

// The sport that a free text names (a file's sport or type), or none for an empty text.
[[nodiscard]] std::optional<Sport> sportFromText(const QString &text);
// The draft of an imported file, with the sport the user chose and the points that have a time.
[[nodiscard]] ActivityDraft draftFromParsed(const ParsedActivity &parsed, const QString &clientId,
                                            Sport sport);
// The stable client id of a file's bytes: "file:" and 32 hexadecimal digits of its SHA-1.
[[nodiscard]] QString fileClientId(const QByteArray &bytes);

} // namespace velto::activity
