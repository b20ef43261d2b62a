import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// One side of a changed field: a sensitive value with a stored version is masked and revealed
// through HR's audited reveal; anything else shows as it came, "—" when empty.
ColumnLayout {
    id: root

    property string caption
    property string text
    property string versionId
    property bool sensitive: false
    property bool old: false
    readonly property bool revealable: root.sensitive && root.versionId.length > 0 && root.text.length > 0

    spacing: Theme.spaceXxs

    Label {
        text: root.caption
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: root.old ? VeltoColors.muted : VeltoTheme.brandOrange
    }
    MaskedValue {
        visible: root.revealable
        display: root.text
        versionId: root.versionId
        textFont: root.old ? Theme.bodyMedium : Theme.listTitle
        textColor: root.old ? VeltoColors.muted : VeltoColors.text
    }
    Label {
        Layout.fillWidth: true
        visible: !root.revealable
        text: root.text.length > 0 ? root.text : "—"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: root.old ? Theme.bodyMedium : Theme.listTitle
        color: root.old ? VeltoColors.muted : VeltoColors.text
    }
}
