#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <exception>

class QQmlEngine;
class QJSEngine;

namespace velto::recorder {

inline constexpr char16_t kRecorderFallback[] = u"Terjadi kesalahan. Coba lagi.";

// The sentence a recorder page shows for a failure: the recorder's own sentences unchanged,
// connection and time-out failures as the kit's sentences, technical texts as fallback.
[[nodiscard]] QString
recorderError(const QString &text, const QString &fallback = QString::fromUtf16(kRecorderFallback));
[[nodiscard]] QString
recorderError(const std::exception &error,
              const QString &fallback = QString::fromUtf16(kRecorderFallback));
// "89 dtk", "2 mnt", "1.5 jam".
[[nodiscard]] QString etaText(qint64 seconds);

// What the recorder's views ask of C++ for texts.
class RecorderUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The heights of the live page's waveform and of the player's.
    Q_PROPERTY(qreal liveWaveHeight READ liveWaveHeight CONSTANT)
    Q_PROPERTY(qreal playerWaveHeight READ playerWaveHeight CONSTANT)
    // The live page's round buttons: the pause circle, the other two and their icons.
    Q_PROPERTY(qreal livePrimaryButton READ livePrimaryButton CONSTANT)
    Q_PROPERTY(qreal liveButton READ liveButton CONSTANT)
    Q_PROPERTY(qreal liveButtonIcon READ liveButtonIcon CONSTANT)
    // The block that stands for the player card while a recording is read.
    Q_PROPERTY(qreal playerSkeletonHeight READ playerSkeletonHeight CONSTANT)
public:
    static RecorderUi &instance();
    static RecorderUi *create(QQmlEngine *, QJSEngine *);

    // "07:05" or "1:02:03".
    Q_INVOKABLE [[nodiscard]] QString clock(double ms) const;
    Q_INVOKABLE [[nodiscard]] QString error(const QString &text, const QString &fallback) const;
    // The recorder's colours by role ("accent", "raspberry", "green", "brown", "error",
    // "warning", "info", and the live page's "live*" colours) for the light or dark palette.
    Q_INVOKABLE [[nodiscard]] QColor tone(const QString &role, bool dark) const;
    // The colour of a transcript speaker by its place in the recording's speakers (wrapping
    // after eight); a negative place, a line without speaker, takes the secondary text colour.
    Q_INVOKABLE [[nodiscard]] QColor speakerTone(int slot, bool dark) const;
    [[nodiscard]] static qreal liveWaveHeight() { return 70; }
    [[nodiscard]] static qreal playerWaveHeight() { return 48; }
    [[nodiscard]] static qreal livePrimaryButton() { return 76; }
    [[nodiscard]] static qreal liveButton() { return 58; }
    [[nodiscard]] static qreal liveButtonIcon() { return 28; }
    [[nodiscard]] static qreal playerSkeletonHeight() { return 96; }

private:
    RecorderUi() = default;
};

} // namespace velto::recorder
