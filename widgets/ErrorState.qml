import Velto.Core
import Velto.Widgets

// The error panel over a failure: its friendly text; the offline form for no connection, a
// quiet panel for a switched-off feature; "Coba lagi" only with a retry action.
EmptyState {
    id: root

    property var error
    property bool canRetry: false
    property string defaultTitle: "Gagal memuat"

    signal retry

    readonly property bool featureOff: UiKit.isFeatureDisabled(root.error)
    readonly property bool offline: !root.featureOff && UiKit.isOffline(root.error)

    glyph: root.featureOff ? "toggle_off" : (root.offline ? Theme.iconOffline : Theme.iconCloudOff)
    title: root.featureOff ? "Fitur tidak aktif" : (root.offline ? "Anda sedang offline" : root.defaultTitle)
    message: UiKit.friendlyError(root.error)
    tone: root.featureOff ? VeltoColors.ink3 : (root.offline ? VeltoColors.warn : VeltoColors.bad)
    hasAction: !root.featureOff && root.canRetry
    actionLabel: "Coba lagi"
    actionGlyph: Theme.iconRetry
    onAction: root.retry()
}
