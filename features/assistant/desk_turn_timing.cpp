/*
 * Turns desk state into what the interface shows: timing lines, a mode label, icon names and
 * accent colours, plus id and text mapping. The functions share no mutable state, so each result
 * depends on its input and on fixed tables, and they can be called in any order. Unknown icon
 * keys, look ids and missing times have a defined fallback instead of an error. deskLookId() and
 * deskServerId() map character ids in opposite directions.
 */
#include "features/assistant/desk_turn_timing.h"

#include "features/assistant/avatar/avatar_look.h"

#include <QSet>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::assistant {

std::optional<qint64> TurnTiming::ms(const std::optional<QDateTime> &time) const
{
    if (!time)
        return std::nullopt;
    // Negative when the time lies before speechEnd, for example -200 for something that happened
    // 200 ms earlier.
    return speechEnd.msecsTo(*time);
}

QStringList TurnTiming::lines() const
{
    const auto figure = [this](const QString &label, const std::optional<QDateTime> &time) {
        const auto value = ms(time);
        return label + u' ' + (value ? QString::number(*value) + u" ms"_s : u"—"_s);
    };
    // Reads one field of the server's record. A string is used as it is and any other value as its
    // JSON text, so the number 12 gives "12"; no record, a record that is no object and a missing
    // key all give none.
    const auto serverText = [this](const char *key) -> std::optional<QString> {
        if (!server || !server->is_object() || !server->contains(key))
            return std::nullopt;
        const core::Json &v = (*server)[key];
        return QString::fromStdString(v.is_string() ? v.get<std::string>() : v.dump());
    };
    QStringList out;
    QString head = u"jalur "_s + serverText("path").value_or(u"…"_s);
    if (speculative)
        head += u" · spekulatif"_s;
    if (const auto model = serverText("model"))
        head += u" · "_s + *model;
    out.append(head);
    // Turn end and filler get a line only when they happened; the other steps keep their line with
    // a dash, which shows how far the turn has come.
    if (turnEnd)
        out.append(figure(u"akhir giliran"_s, turnEnd));
    out.append(figure(u"kirim"_s, sent));
    out.append(figure(u"token"_s, firstToken));
    out.append(figure(u"kalimat"_s, firstSentence));
    out.append(figure(u"audio"_s, firstAudio));
    if (firstFiller)
        out.append(figure(u"pengisi"_s, firstFiller));
    out.append(figure(u"TERDENGAR"_s, firstHeard));
    if (server && server->is_object() && server->contains("stages")) {
        const core::Json &stages = (*server)["stages"];
        if (stages.is_object() && !stages.empty()) {
            QStringList parts;
            for (auto it = stages.begin(); it != stages.end(); ++it) {
                // Shortens the stage name, so a stage "first_token" with the value 120 reads
                // "token 120".
                const QString key = QString::fromStdString(it.key()).remove(u"first_"_s);
                const core::Json &v = it.value();
                parts.append(
                    key + u' ' +
                    QString::fromStdString(v.is_string() ? v.get<std::string>() : v.dump()));
            }
            out.append(u"server: "_s + parts.join(u" · "_s));
        }
    }
    return out;
}

QString deskModeLabel(const DeskModeInput &s)
{
    // The order of the tests is the priority: listening hides everything else, and a step label
    // hides the general thinking and speaking texts. A desk that is both busy and speaking falls
    // through to the speaking text.
    if (s.listening && s.ptt)
        return u"Mendengarkan… lepas untuk kirim"_s;
    if (s.listening)
        return u"Mendengarkan…"_s;
    if (s.stepLabel)
        return *s.stepLabel;
    if (s.finalizing)
        return u"Memastikan ucapan…"_s;
    if (s.busy && !s.speaking)
        return u"Sedang berpikir…"_s;
    if (s.speaking)
        return u"Berbicara"_s;
    if (s.handsFree)
        return u"Siap mendengar"_s;
    return u"Siap membantu"_s;
}

QString destinationIcon(const QString &key)
{
    // These keys are already icon names and pass through unchanged. The keys below need another
    // name, and an unknown key ends at the plain arrow.
    static const QSet<QString> same{u"fingerprint"_s,
                                    u"event_available"_s,
                                    u"task_alt"_s,
                                    u"timelapse"_s,
                                    u"work"_s,
                                    u"map"_s,
                                    u"flight_takeoff"_s,
                                    u"cloud"_s,
                                    u"videocam"_s,
                                    u"chat_bubble"_s,
                                    u"mail"_s,
                                    u"campaign"_s,
                                    u"alarm"_s,
                                    u"auto_awesome"_s,
                                    u"wb_twilight"_s,
                                    u"graphic_eq"_s,
                                    u"mark_email_read"_s,
                                    u"verified"_s,
                                    u"request_quote"_s,
                                    u"receipt_long"_s,
                                    u"groups"_s,
                                    u"qr_code_scanner"_s,
                                    u"business_center"_s,
                                    u"person_search"_s,
                                    u"school"_s,
                                    u"auto_fix_high"_s,
                                    u"system_update"_s,
                                    u"celebration"_s,
                                    u"person"_s};
    if (same.contains(key))
        return key;
    if (key == u"sticky_note"_s)
        return u"sticky_note_2"_s;
    if (key == u"inventory"_s)
        return u"inventory_2"_s;
    if (key == u"games"_s)
        return u"sports_esports"_s;
    if (key == u"search"_s)
        return u"manage_search"_s;
    return u"arrow_outward"_s;
}

QColor assistantAccentInk(const QColor &accent, bool dark)
{
    if (dark) {
        // Moves a channel 42 percent of the way to white: 100 becomes 100 + 155 * 0.42 = 165.1,
        // rounded to 165, and 255 stays 255.
        const auto mix = [](int c) { return int(std::lround(c + (255 - c) * 0.42)); };
        return QColor(mix(accent.red()), mix(accent.green()), mix(accent.blue()));
    }
    // On a light ground this one accent gets a darker ink of its own; the others are used as they
    // are. rgb() leaves alpha out of the comparison.
    if (accent.rgb() == QColor(0xC9, 0x9A, 0x5F).rgb())
        return QColor(0x8F, 0x65, 0x35);
    return accent;
}

QColor assistantOnAccent(const QColor &accent)
{
    // Undoes the sRGB gamma, because the luminance weights below hold for linear light only.
    const auto channel = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * channel(accent.red()) + 0.7152 * channel(accent.green()) +
                             0.0722 * channel(accent.blue());
    // A mid grey of 128 has a luminance of about 0.22 and gets white text, while white has 1.0 and
    // gets the near-black.
    return luminance > 0.3 ? QColor(0x14, 0x14, 0x14) : QColor(Qt::white);
}

QString deskLookId(const QString &serverId)
{
    if (serverId.isEmpty())
        return {};
    // The address comparison needs lookFor to return an element of the avatarLooks list itself,
    // not a copy. An id that leads to a later look counts even when it is spelled differently from
    // look.id.
    const AvatarLook &look = lookFor(serverId);
    // lookFor falls back to the first look; only a real match counts.
    if (look.id == serverId || &look != &avatarLooks().front())
        return look.id.toString();
    return {};
}

QString deskServerId(const QString &lookId)
{
    // Only looks whose server id differs are listed; any other id, an empty one included, is
    // returned unchanged.
    static const std::pair<const char16_t *, const char16_t *> names[] = {{u"ekdan", u"ozen"},
                                                                          {u"jovra", u"riwe"}};
    for (const auto &[look, server] : names) {
        if (lookId == QStringView(look))
            return QString::fromUtf16(server);
    }
    return lookId;
}

QString deskNorm(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool space = false;
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber()) {
            // The space is written only once a further letter or digit follows, so none is left at
            // either end: "Halo,  Dunia!" becomes "halo dunia".
            if (space && !out.isEmpty())
                out.append(u' ');
            space = false;
            out.append(c);
        } else {
            space = true;
        }
    }
    return out;
}

} // namespace velto::assistant
