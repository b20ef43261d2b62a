import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The fill screen's view when the form did not load, with its retry.
ErrorState {
    id: root

    required property FormFillState fill

    error: root.fill.loadError
    canRetry: true
    onRetry: root.fill.retry()
}
