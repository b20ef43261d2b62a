import QtQuick
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The runner's view when the attempt did not load, with its retry.
ErrorState {
    id: root

    // Set by the runner once this view is made.
    property TestRunnerState runner

    error: root.runner ? root.runner.errorText : ""
    defaultTitle: "Gagal memuat tes"
    canRetry: true
    onRetry: root.runner.retry()
}
