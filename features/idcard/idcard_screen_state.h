#pragma once

#include "features/idcard/idcard_faces.h"
#include "features/idcard/idcard_models.h"

#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::idcard {

// One digital ID card on screen: the own card, or another person's for HR. It loads the card,
// reloads it quietly when the server's QR refresh time comes (retrying after a failure without
// losing the card), raises the screen brightness while the QR side is shown, counts down to the
// next code, warns about missing data, and exports the card as a PNG or a print PDF; for another
// person's card also the sealed print with a stamp and a director's signature.
class IdCardScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The person shown ("" for the own card) and their name for the title.
    Q_PROPERTY(QString sub READ sub WRITE setSub NOTIFY subChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY subChanged)
    // The own card is shown.
    Q_PROPERTY(bool own READ isOwn NOTIFY subChanged)
    Q_PROPERTY(QString title READ title NOTIFY subChanged)
    // The first load runs; a card is there; the failure of the last load with nothing to show.
    Q_PROPERTY(bool loading READ isLoading NOTIFY cardChanged)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY cardChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY cardChanged)
    // Card facts the page shows around the face: whether it may be exported, and the warnings
    // ({glyph, role, text, action, actionLabel}).
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY cardChanged)
    Q_PROPERTY(QVariantList banners READ banners NOTIFY cardChanged)
    // Bumped whenever what the face paints changed (card, QR or photo).
    Q_PROPERTY(int faceRevision READ faceRevision NOTIFY faceChanged)
    // The QR side is shown (the flip passed half-way).
    Q_PROPERTY(bool back READ isBack NOTIFY backChanged)
    // The line under the side switch, with the countdown to the next QR.
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
    // An export or the sealed print runs.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // Raised after each export of another person's card: the printed-cards list reloads.
    Q_PROPERTY(int printedVersion READ printedVersion NOTIFY printedVersionChanged)
    // The first line of the export sheet.
    Q_PROPERTY(QString exportNote READ exportNote NOTIFY cardChanged)
    // The scan action is offered: the user holds the scanning feature and a camera exists.
    Q_PROPERTY(bool scanAction READ scanAction NOTIFY subChanged)

public:
    explicit IdCardScreenState(QObject *parent = nullptr);
    ~IdCardScreenState() override;

    [[nodiscard]] QString sub() const { return m_sub; }
    void setSub(const QString &sub);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] bool isOwn() const { return m_sub.isEmpty(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasCard() const { return m_bundle.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] bool canPrint() const { return m_bundle && m_bundle->canPrint; }
    [[nodiscard]] QVariantList banners() const;
    [[nodiscard]] int faceRevision() const { return m_faceRevision; }
    [[nodiscard]] bool isBack() const { return m_back; }
    [[nodiscard]] QString hint() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] int printedVersion() const { return m_printedVersion; }
    [[nodiscard]] QString exportNote() const;
    [[nodiscard]] bool scanAction() const;

    // What the face item paints for a side (bleed 0, clipped corners, no seal).
    [[nodiscard]] std::optional<IdFaceInput> faceInput(IdSide side) const;
    [[nodiscard]] const std::optional<IdCardBundle> &bundle() const { return m_bundle; }

    // Loads the card; quietly keeps what is shown when it fails.
    Q_INVOKABLE void load(bool quiet = false);
    // The flip animation's value moved (0 front … 1 back).
    Q_INVOKABLE void flipMoved(qreal value);
    // The export sheet's choice: "png", "gallery", "pdf" or "sealed".
    Q_INVOKABLE void chooseExport(const QString &kind);
    // The seal picker closed: the chosen stamp's and signature's places (signature -1: none),
    // or stamp -1 when it was dismissed.
    Q_INVOKABLE void pickSeals(int stamp, int signature);
    Q_INVOKABLE void openPersonalData();
    Q_INVOKABLE void openScanner();
    // The page is leaving: brightness goes back to the system.
    Q_INVOKABLE void leave();

    // The card's width in a body of w × h.
    Q_INVOKABLE [[nodiscard]] static qreal cardWidth(qreal w, qreal h);
    // The colour of the sealed print's row (the palette's purple chart colour).
    Q_INVOKABLE [[nodiscard]] static QColor sealTone(bool dark);
    // The file-name form of a name: lower case, runs of other characters as one "-".
    [[nodiscard]] static QString slug(const QString &name);
    // The hint for a QR expiring at expiresAt, seen at now.
    [[nodiscard]] static QString countdown(const QDateTime &expiresAt, const QDateTime &now);

Q_SIGNALS:
    void subChanged();
    void cardChanged();
    void faceChanged();
    void backChanged();
    void hintChanged();
    void busyChanged();
    void printedVersionChanged();
    // The seal picker should open with {stamps: [{name}], signatures: [{label, title}], note}.
    void sealPickerRequested(const QVariantMap &options);
    // The picker's answer inside the sealed print.
    void sealsChosen(const QVariantList &choice);

private:
    QCoro::Task<> runLoad(bool quiet);
    QCoro::Task<> runExport(QString kind);
    QCoro::Task<> runSealed();
    QCoro::Task<QImage> precache(std::optional<QString> photoUrl);
    QCoro::Task<> fetchPhoto(QString url);
    void scheduleRefresh();
    void startRefresh(int seconds);
    void setBright(bool bright);
    void setBusy(bool busy);
    void raisePrinted();

    QString m_sub;
    QString m_name;
    std::optional<IdCardBundle> m_bundle;
    QString m_error;
    bool m_loading = true;
    bool m_busy = false;
    bool m_back = false;
    bool m_bright = false;
    bool m_left = false;
    int m_faceRevision = 0;
    int m_printedVersion = 0;
    QImage m_photo;
    QString m_photoUrl;
    std::optional<IdSealOptions> m_seals;
    std::unique_ptr<core::ClockTimer> m_refresh;
    std::unique_ptr<core::ClockTimer> m_tick;
};

} // namespace velto::idcard
