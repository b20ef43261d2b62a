import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The end of a unit: its references and how many questions the bank holds on it.
ColumnLayout {
    id: root

    required property var page

    spacing: Theme.spaceM

    SectionHeader {
        Layout.fillWidth: true
        visible: (root.page.references ?? []).length > 0
        title: "Rujukan"
    }
    SoftCard {
        Layout.fillWidth: true
        visible: (root.page.references ?? []).length > 0

        Column {
            width: parent.width

            Repeater {
                model: root.page.references ?? []

                delegate: MenuRow {
                    id: ref

                    required property var modelData
                    required property int index

                    width: parent.width
                    glyph: ref.modelData.glyph
                    tone: VeltoColors.kraftDark
                    title: ref.modelData.title
                    subtitle: ref.modelData.note
                    tappable: ref.modelData.url !== ""
                    last: ref.index === (root.page.references ?? []).length - 1
                    trailing: ref.modelData.url !== "" ? openIcon : null
                    onActivated: AsmMarkdownDoc.openOutside(ref.modelData.url)
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        visible: text.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: root.page.items ?? ""
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Item {
        implicitHeight: Theme.spaceXxl
    }
    Component {
        id: openIcon

        KitIcon {
            glyph: "open_in_new"
            size: Theme.sizeIconSmall
            tone: VeltoColors.faint
        }
    }
}
