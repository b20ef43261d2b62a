#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

// The UI kit's rules and formatting helpers for QML: one call per rule, so that views only bind.
class UiKit final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What a list body shows (see KitRules::BodyMode).
    enum class Body { Loading, Empty, Content, Error };
    Q_ENUM(Body)
    // What openLink() did (see LinkOutcome).
    enum class Link { Ignored, InApp, Opened, NeedsConfirmation };
    Q_ENUM(Link)
    // Tones of a status pill.
    enum class Tone { Neutral, Ok, Warn, Bad, Info, Kraft };
    Q_ENUM(Tone)

    static UiKit &instance();
    static UiKit *create(QQmlEngine *, QJSEngine *);

    // Formatting helpers (dates in Indonesian and in local time).
    // Return or Enter on a focused button clicks it, as Space does; an autorepeated key clicks it
    // once. Marks the key event accepted. (A checkable button's state is the caller's: the click
    // does not change it, which would undo a binding.)
    Q_INVOKABLE static void pressFromKeys(QObject *button, QObject *event);
    Q_INVOKABLE [[nodiscard]] QString formatDate(const QString &text, bool withTime = false) const;
    Q_INVOKABLE [[nodiscard]] QString relativeTime(const QString &text) const;
    Q_INVOKABLE [[nodiscard]] QString relativeAgo(const QString &text) const;
    Q_INVOKABLE [[nodiscard]] QString formatBytes(double bytes) const;
    Q_INVOKABLE [[nodiscard]] QString formatNumberId(double value) const;
    // The month a day picker opens on (year * 12 + month - 1): day's, else today's, within the
    // months of firstDay..lastDay (all "yyyy-MM-dd").
    // The top-left corner of a menu of size opened at point in a window of size bounds.
    Q_INVOKABLE [[nodiscard]] QPointF menuOrigin(QPointF point, QSizeF size, QSizeF bounds,
                                                 double margin) const;
    // A file type of the program's own file chooser as it is listed (KitRules::fileTypeLabel).
    Q_INVOKABLE [[nodiscard]] QString fileTypeLabel(const QString &entry) const;
    Q_INVOKABLE [[nodiscard]] int openingMonth(const QString &day, const QString &firstDay,
                                               const QString &lastDay) const;
    // The user's sentence for a failure (a text or a map with "message").
    Q_INVOKABLE [[nodiscard]] QString friendlyError(const QVariant &error) const;
    // Whether the failure reads as "no connection" (the panels' offline form).
    Q_INVOKABLE [[nodiscard]] bool isOffline(const QVariant &error) const;
    // Whether the failure is the server's "feature_disabled".
    Q_INVOKABLE [[nodiscard]] bool isFeatureDisabled(const QVariant &error) const;
    // Opens a link; a scheme other than http, https, mailto and tel is not opened but answered
    // NeedsConfirmation, and opened by openConfirmedLink() once the user agreed.
    Q_INVOKABLE velto::core::UiKit::Link openLink(const QString &link) const;
    Q_INVOKABLE void openConfirmedLink(const QString &link) const;

    // Component rules. The colour rules take the palette to use (dark or light): passing
    // VeltoColors.isDark makes a QML binding follow a palette switch.
    Q_INVOKABLE [[nodiscard]] QColor avatarBackground(const QString &initials, bool dark) const;
    Q_INVOKABLE [[nodiscard]] QColor avatarForeground(const QString &initials, bool dark) const;
    Q_INVOKABLE [[nodiscard]] int decodePx(double size, double devicePixelRatio) const;
    Q_INVOKABLE [[nodiscard]] QColor iconColor(const QString &text, bool dark) const;
    Q_INVOKABLE [[nodiscard]] QString countText(int count) const;
    Q_INVOKABLE [[nodiscard]] QString quickActionLabel(const QString &label, int count) const;
    Q_INVOKABLE [[nodiscard]] double sectionPadding(double padding, bool hasAction) const;
    Q_INVOKABLE [[nodiscard]] int entranceDelay(int index) const;
    Q_INVOKABLE [[nodiscard]] double swipeExtent(int count) const;
    Q_INVOKABLE [[nodiscard]] QColor swipeFill(const QVariant &color, bool destructive,
                                               bool dark) const;
    Q_INVOKABLE [[nodiscard]] QColor swipeContent(const QVariant &color, bool destructive,
                                                  bool dark) const;
    Q_INVOKABLE [[nodiscard]] QColor pillBackground(velto::core::UiKit::Tone tone,
                                                    const QVariant &background, bool dark) const;
    Q_INVOKABLE [[nodiscard]] QColor pillForeground(velto::core::UiKit::Tone tone,
                                                    const QVariant &foreground, bool dark) const;
    Q_INVOKABLE [[nodiscard]] velto::core::UiKit::Body bodyMode(bool loading, bool hasError,
                                                                bool empty) const;
    Q_INVOKABLE [[nodiscard]] QString offlineBannerText(const QVariantMap &data) const;
    // A text prompt's confirm: {"accepted", "text" (trimmed), "error"} (KitRules::promptConfirm).
    Q_INVOKABLE [[nodiscard]] QVariantMap promptConfirm(const QString &text, bool required,
                                                        int minLength) const;

private:
    explicit UiKit(QObject *parent = nullptr);
};

} // namespace velto::core
