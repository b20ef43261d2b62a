#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::careers {

// The recruitment vocabulary and texts as the views read them.
class CareersUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CareersUi &instance();
    static CareersUi *create(QQmlEngine *, QJSEngine *);

    // "Tidak melanjutkan kandidat", or "Tidak melanjutkan <n> kandidat" for two and more.
    Q_INVOKABLE [[nodiscard]] static QString rejectTitle(int count);
    // The reason chips as [{value, label}].
    Q_INVOKABLE [[nodiscard]] static QVariantList rejectReasons();
    Q_INVOKABLE [[nodiscard]] static QColor onFill(const QColor &background);
    // [{value, label}] of the interview kinds.
    Q_INVOKABLE [[nodiscard]] static QVariantList interviewKinds();
    Q_INVOKABLE [[nodiscard]] static QString interviewKindLabel(const QString &kind);
    Q_INVOKABLE [[nodiscard]] static QString timeLabel(int hour, int minute, int durationMin);
    // "EEEE, d MMMM yyyy" of a "yyyy-MM-dd" day in Indonesian.
    Q_INVOKABLE [[nodiscard]] static QString longDay(const QString &day);
    // The example meeting link shown as a hint ("https://<meeting host>/…").
    Q_INVOKABLE [[nodiscard]] static QString meetingHint();
    // The default place of in-person interviews: an installation setting
    // (VELTO_CAREERS_INTERVIEW_PLACE), empty when the installation names none.
    Q_INVOKABLE [[nodiscard]] static QString interviewPlace();
    // The public careers site's host (VELTO_CAREERS_HOST).
    Q_INVOKABLE [[nodiscard]] static QString careersHost();
    // Joins an online interview through the meeting screens ("/meet/join?url=<link>").
    Q_INVOKABLE static void openMeeting(const QString &url);
    // Copies text to the clipboard (an onboarding link).
    Q_INVOKABLE static void copyText(const QString &text);
    // The recruitment screens' own colours: "noteTitle" and "noteLine" of the inclusive-language
    // note, "ai" of the writing assistant, "brand" of the publish buttons and "onBrand" on them.
    Q_INVOKABLE [[nodiscard]] static QColor tone(const QString &role, bool dark);
    // A day n days from today as "yyyy-MM-dd".
    Q_INVOKABLE [[nodiscard]] static QString dayFromToday(int days);

private:
    CareersUi() = default;
};

} // namespace velto::careers
