import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Usage

// The Qt 6.4 linter resolves neither Layout attached types nor Qt enums.
// qmllint disable

// Where a usage screen's data shows: placeholder rows while the first answer is awaited, the
// error note when the request fails, else the content.
ColumnLayout {
    id: root

    required property UsageScreenState state
    property int placeholderRows: 3
    property bool canRetry: true
    default property alias content: body.data

    spacing: Theme.spaceM

    SkeletonList {
        Layout.fillWidth: true
        visible: root.state.loading && !root.state.loaded
        rowCount: root.placeholderRows
    }
    ErrorNote {
        objectName: "usageError"
        Layout.fillWidth: true
        visible: !root.state.loading && root.state.error.length > 0
        error: root.state.error
        canRetry: root.canRetry
        onRetry: root.state.load()
    }
    ColumnLayout {
        id: body

        Layout.fillWidth: true
        visible: root.state.loaded && root.state.error.length === 0
        spacing: Theme.spaceM
    }
}
