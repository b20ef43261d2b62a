#pragma once

#include "features/recorder/recorder_models.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::recorder {

// The review of the people the AI heard named in the transcript: per mention its directory
// candidates and a guest, one choice each, confirmed together.
class AttendeeSuggestionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Per mention: {mention, evidence, chips: [{label, selected, enabled}], guestLabel,
    // guestSelected}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "Konfirmasi (n)" with the number of mentions that have a choice.
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
public:
    // A first candidate scoring at least this is chosen in advance.
    static constexpr double kPreselectScore = 0.75;

    explicit AttendeeSuggestionsState(QObject *parent = nullptr);

    // Starts a review of suggestions ({"mention", "evidence", "candidates"}) for a recording
    // whose attendees have the keys present.
    void reset(const std::vector<Json> &suggestions, const QSet<QString> &present);

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString confirmLabel() const;
    // Selects (or, with on false, clears) candidate chip of the mention at row; chip -1 is the
    // guest.
    Q_INVOKABLE void choose(int row, int chip, bool on);
    // The chosen attendees in the order of the mentions.
    [[nodiscard]] std::vector<Attendee> chosen() const;

Q_SIGNALS:
    void changed();

private:
    struct Mention
    {
        QString mention;
        QString evidence;
        std::vector<Attendee> candidates;
        std::optional<Attendee> choice;
    };
    [[nodiscard]] Attendee guestOf(const Mention &m) const;

    std::vector<Mention> m_mentions;
    QSet<QString> m_present;
};

} // namespace velto::recorder
