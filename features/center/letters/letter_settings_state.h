#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// "Pengaturan TTE": which of its parts the user's rights open, read once as the screen is made.
class LetterSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The signature header, the default signature and the PIN cards.
    Q_PROPERTY(bool canSign READ canSign CONSTANT)
    // The user's Center name ("Saya" without a Center user).
    Q_PROPERTY(QString userName READ userName CONSTANT)
    // "Cap perusahaan" with its one row and that row's second line.
    Q_PROPERTY(bool showStamps READ showStamps CONSTANT)
    Q_PROPERTY(QString stampLine READ stampLine CONSTANT)
    // The rows of "Administrasi" the rights allow, in order: {title, subtitle, icon, screen}.
    Q_PROPERTY(QVariantList adminRows READ adminRows CONSTANT)
    // No part is open: only the note "Tidak ada pengaturan".
    Q_PROPERTY(bool nothing READ nothing CONSTANT)

public:
    explicit LetterSettingsState(QObject *parent = nullptr);
    explicit LetterSettingsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool canSign() const { return m_canSign; }
    [[nodiscard]] QString userName() const { return m_userName; }
    [[nodiscard]] bool showStamps() const { return m_showStamps; }
    [[nodiscard]] QString stampLine() const;
    [[nodiscard]] QVariantList adminRows() const;
    [[nodiscard]] bool nothing() const;

private:
    bool m_canSign = false;
    bool m_numbering = false;
    bool m_templates = false;
    bool m_showStamps = false;
    bool m_manageStamps = false;
    QString m_userName;
};

} // namespace velto::center::letters
