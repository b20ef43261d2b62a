// Qt 6.4's linter does not resolve the kit's layout attachments.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The detail of one event: its category, title, day and time, the subtitle and the tentative
// note.
VeltoSheet {
    id: root

    // The content as the calendar state gives it (eventDetail).
    property var detail: ({})

    ColumnLayout {
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        RowLayout {
            spacing: Theme.spaceM

            CalendarCategoryIcon {
                side: 40
                glyph: root.detail.glyph ?? "event"
                tone: root.detail.color ?? VeltoColors.muted
            }
            Label {
                text: root.detail.category ?? ""
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.labelLarge
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.detail.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.titleLarge
        }
        Label {
            Layout.fillWidth: true
            text: root.detail.when ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
        Label {
            visible: text.length > 0
            Layout.fillWidth: true
            text: root.detail.subtitle ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
        InfoLine {
            visible: (root.detail.tentative ?? "") !== ""
            Layout.fillWidth: true
            glyph: "info"
            text: root.detail.tentative ?? ""
        }
    }
}
