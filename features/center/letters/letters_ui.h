#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace velto::center::letters {

// The letters' labels, colours and small operations as the views reach them.
class LettersUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LettersUi &instance();
    static LettersUi *create(QQmlEngine *, QJSEngine *);

    // A colour role ("muted", "warn", "teal", "violet", "brown", "urgent", ...) of the palette.
    Q_INVOKABLE static QColor tone(const QString &role);
    Q_INVOKABLE static QString statusLabel(const QString &status);
    Q_INVOKABLE static QColor statusColor(const QString &status);
    Q_INVOKABLE static QString confidentialityLabel(const QString &key);
    Q_INVOKABLE static QColor confidentialityColor(const QString &key);
    Q_INVOKABLE static QString directionLabel(const QString &direction);
    Q_INVOKABLE static QColor signerStatusColor(const QString &status);
    Q_INVOKABLE static QString dispositionStatusLabel(const QString &status);
    Q_INVOKABLE static QColor dispositionStatusColor(const QString &status);
    Q_INVOKABLE static QString shortHash(const QString &text, int n);
    // The personal document a location under "/documents/mine" names ("" for the list).
    Q_INVOKABLE static QString myDocumentIdOf(const QString &location);
    // The address an image view shows a local picture file through.
    Q_INVOKABLE static QUrl localImage(const QString &path);
    // The green of a verified letter's head, at its start (left) or its end, in both themes.
    Q_INVOKABLE static QColor verifiedHero(bool end);
    Q_INVOKABLE static QString verificationUrlFor(const QString &code);
    Q_INVOKABLE static QString fmtDay(const QString &text);
    Q_INVOKABLE static QString fmtDateTime(const QString &text);
    Q_INVOKABLE static QString relativeTime(const QString &text);
    Q_INVOKABLE static QString formatBytes(double bytes);
    // How a letter card shows a letter row: {title, numberLine, status, statusLabel, date,
    // typeName, confidential, confLabel, signers, signed, signText, attachments, icon, tone}.
    Q_INVOKABLE static QVariantMap card(const QVariantMap &letter);
    // The choices of the "Buat surat" sheet.
    Q_INVOKABLE static QVariantList createChoices();
    // The due marker of a disposition row: {text, overdue}, empty without a due date.
    Q_INVOKABLE static QVariantMap dueMarker(const QString &dueDate, const QString &status);
    // The prompt title of a letter status change.
    Q_INVOKABLE static QString statusPromptTitle(const QString &status);
    // The line under the refusal reason for a document family.
    Q_INVOKABLE static QString rejectHelper(const QString &base);
    // The PIN dialog's verdict on its text: empty when it holds exactly six digits.
    Q_INVOKABLE static QString pinEntryError(const QString &text);
    // Puts a text on the clipboard.
    Q_INVOKABLE static void copyText(const QString &text);
    // Hands the verification text of a code to the desktop's sharing (a text file shown in its
    // folder). subject: null or undefined gives the generic headline.
    Q_INVOKABLE static void shareVerification(const QString &code, const QVariant &subject,
                                              const QString &url);
    // Opens an address of the Center web application in the browser.
    Q_INVOKABLE static void openExternal(const QString &url);

private:
    using QObject::QObject;
};

} // namespace velto::center::letters
