import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The label over a group of an engagement form: more room above than below, so that it parts the
// groups.
Label {
    width: parent ? parent.width : implicitWidth
    topPadding: Theme.spaceLXl
    bottomPadding: Theme.spaceS
    elide: Text.ElideRight
    textFormat: Text.PlainText
    font: Theme.sans(14.5, Font.DemiBold, -0.1)
    color: VeltoColors.text
    Accessible.role: Accessible.Heading
}
