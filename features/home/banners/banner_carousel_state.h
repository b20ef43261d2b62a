#pragma once

#include "core/json.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class QWindow;

namespace velto::core {
class ClockTimer;
class SafeGoRouter;
} // namespace velto::core

namespace velto::home::banners {

// The home screen's banner carousel: the banners the server picked for the user, the page shown,
// the move to the next page every 6 seconds and the opening of a banner's link.
class HomeBannerCarouselState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading" (nothing yet), "error", "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The pages: {id, title, subtitle, link, linkLabel, imageUrl, theme, accessibleLabel,
    // gradientStart, gradientEnd}.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
    // The user may manage banners (the "Kelola" pill and the invitation card).
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // The page shown; the pager sets it when the user swipes.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    // The carousel is on screen (set by the view); its timer stops while it is not.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The window the carousel is in (set by the view): no page moves while it is hidden or
    // minimised, nor while the lock screen covers it, since each move repaints the whole window.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    static constexpr int kAdvanceMs = 6000;

    explicit HomeBannerCarouselState(QObject *parent = nullptr);
    ~HomeBannerCarouselState() override;

    // The router banner links open in (tests); nullptr restores the program's router.
    static void useRouter(core::SafeGoRouter *router);

    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] QVariantList pages() const;
    [[nodiscard]] bool canManage() const { return m_canManage; }
    [[nodiscard]] int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] QWindow *window() const;
    void setWindow(QWindow *window);
    [[nodiscard]] bool isTimerRunning() const;
    // Whether a tick now would move to the next page.
    [[nodiscard]] bool advances() const;

    // Loads "/banners" (again); the shown banners stay while it runs.
    Q_INVOKABLE void load();
    // A tap on a banner: opens its link by the in-app link rule.
    Q_INVOKABLE void openLink(const QString &link);
    // The "Kelola" pill and the invitation card.
    Q_INVOKABLE void manage();

Q_SIGNALS:
    void changed();
    void currentIndexChanged();
    void shownChanged();
    void windowChanged();
    void toast(const QString &message);

private:
    void schedule(int count);
    void updateTimer();
    void tick();
    // Shown, in the foreground and in a window on screen (the lock may still cover it).
    [[nodiscard]] bool inView() const;
    [[nodiscard]] core::SafeGoRouter *router() const;

    QString m_phase = QStringLiteral("loading");
    std::shared_ptr<core::Json> m_banners;
    bool m_canManage = false;
    bool m_loading = false;
    // A change announced while a load was under way: its answer may predate the change.
    bool m_reloadAfter = false;
    bool m_shown = true;
    QPointer<QWindow> m_window;
    int m_current = 0;
    int m_scheduledCount = 0;
    // Two banners or more and motion not reduced: the timer runs whenever the carousel is in view.
    bool m_autoAdvance = false;
    std::unique_ptr<core::ClockTimer> m_timer;
};

} // namespace velto::home::banners
