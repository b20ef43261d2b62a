import QtQuick
import Velto.Widgets

// The failure panel is created by the list view's Loader, which a bound component refuses: it
// reaches the view by id.
// qmllint disable unqualified

// The kit's list view with the Center's failure panel: restricted access, an unlinked account or
// the error strip with "Coba lagi".
KitListView {
    id: root

    errorPanel: CenterErrorView {
        failure: root.failure
        canRetry: true
        onRetry: root.retry()
    }
}
