import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The job page's shape while it loads: the header, two buttons, a heading and a card of lines.
ColumnLayout {
    spacing: Theme.spaceM
    Accessible.role: Accessible.StaticText
    Accessible.name: "Memuat"

    Skeleton {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.sizeHero
        cornerRadius: Theme.radiusSheet
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Skeleton {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeFilledButton
            cornerRadius: Theme.radiusControl
        }
        Skeleton {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeFilledButton
            cornerRadius: Theme.radiusControl
        }
    }
    Skeleton {
        Layout.preferredWidth: Theme.sizeLabelColumn
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: lines.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: lines

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Repeater {
                model: 5

                Skeleton {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
