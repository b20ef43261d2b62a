pragma ComponentBehavior: Bound

import QtQuick
import Velto.Widgets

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
