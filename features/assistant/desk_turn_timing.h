#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace velto::assistant {

// The timing record of one desk turn, shown by the debug overlay as ms after the user's speech
// ended (or the send).
struct TurnTiming
{
    QDateTime speechEnd;
    QDateTime sent;
    bool speculative = false;
    std::optional<QDateTime> turnEnd;
    std::optional<QDateTime> firstToken;
    std::optional<QDateTime> firstSentence;
    std::optional<QDateTime> firstAudio;
    std::optional<QDateTime> firstHeard;
    std::optional<QDateTime> firstFiller;
    std::optional<core::Json> server;

    // Whole ms from speechEnd, truncated towards zero; none for none.
    [[nodiscard]] std::optional<qint64> ms(const std::optional<QDateTime> &time) const;
    [[nodiscard]] QStringList lines() const;
};

// What the desk shows under the character's name.
struct DeskModeInput
{
    bool listening = false;
    bool ptt = false;
    std::optional<QString> stepLabel;
    bool finalizing = false;
    bool busy = false;
    bool speaking = false;
    bool handsFree = false;
};
[[nodiscard]] QString deskModeLabel(const DeskModeInput &state);

// The icon name for a destination's icon key.
[[nodiscard]] QString destinationIcon(const QString &key);
// The colour in which a character's accent is used for text and icons.
[[nodiscard]] QColor assistantAccentInk(const QColor &accent, bool dark);
// The text colour on a fill of that accent.
[[nodiscard]] QColor assistantOnAccent(const QColor &accent);
// The look id a server's character id names ("ozen" is the fourth look), or empty for none.
[[nodiscard]] QString deskLookId(const QString &serverId);
// The id the server knows a look by.
[[nodiscard]] QString deskServerId(const QString &lookId);
// Lower case, anything but letters, digits and white space as a space, runs of space as one.
[[nodiscard]] QString deskNorm(const QString &text);

} // namespace velto::assistant
