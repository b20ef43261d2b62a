import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The header of a form being filled: a gradient card with the theme's bar, the header image, the
// title, and (unless compact) the description and the byline.
HeroCard {
    id: root

    required property var header
    required property color accent
    property bool compact: false

    innerPadding: 0
    endColor: FormsLook.mix(VeltoColors.heroEnd, root.accent, 0.35)

    ColumnLayout {
        width: root.availableWidth
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.spaceXs + Theme.spaceXxs
            color: root.accent
            radius: Theme.radiusTiny
        }
        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? Theme.sizeHero : 0
            visible: !root.compact && (root.header.image ?? "") !== "" && status !== Image.Error
            source: root.compact ? "" : (root.header.image ?? "")
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            clip: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceXl
            spacing: Theme.spaceXs

            Label {
                objectName: "fillHeaderTitle"
                Layout.fillWidth: true
                text: root.header.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.headlineSmall
                color: FormsLook.heroText
                Accessible.role: Accessible.Heading
            }
            Label {
                Layout.fillWidth: true
                visible: !root.compact && text !== ""
                text: root.header.description ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: FormsLook.heroText
            }
            Label {
                Layout.fillWidth: true
                visible: !root.compact
                text: root.header.byline ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: FormsLook.heroText
                opacity: 0.8
            }
        }
    }
}
