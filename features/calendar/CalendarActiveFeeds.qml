// A component that a Loader makes is not bound here: Qt 6.4 refuses to make a bound one
// outside its creation context.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The user's active feed links, each with "Cabut", and the note that a link is shown only once.
ColumnLayout {
    id: root

    // [{id, title, subtitle}] as the subscription state gives them.
    required property var feeds

    signal revokeRequested(string id)

    spacing: Theme.spaceS

    SectionTitle {
        Layout.fillWidth: true
        title: "Langganan aktif"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight

        Column {
            id: rows

            width: parent.width

            Repeater {
                model: root.feeds

                MenuRow {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "feed_" + row.modelData.id
                    width: rows.width
                    glyph: "rss_feed"
                    tone: Theme.accent
                    title: row.modelData.title
                    subtitle: row.modelData.subtitle
                    last: row.index === root.feeds.length - 1
                    trailing: Component {
                        TextLinkButton {
                            objectName: "feedRevoke_" + row.modelData.id
                            text: "Cabut"
                            ink: VeltoColors.bad
                            Accessible.name: "Cabut " + row.modelData.title + ", " + row.modelData.subtitle
                            onClicked: root.revokeRequested(row.modelData.id)
                        }
                    }
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        text: "Tautan hanya ditampilkan sekali. Kehilangan tautan? Cabut lalu buat yang baru."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
        font: Theme.bodySmall
    }
}
