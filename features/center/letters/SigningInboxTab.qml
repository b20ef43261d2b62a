import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The letters waiting for the user's signature, each with "Tolak" and "Tanda tangani".
Flickable {
    id: root

    required property LetterRowsState inbox

    signal opened(string id)
    signal signRequested(var letter)
    signal rejectRequested(var letter)

    contentHeight: body.implicitHeight + 2 * Theme.spaceL
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    PullToRefresh {
        parent: root.parent
        target: root
        onTriggered: root.inbox.reload()
    }
    Column {
        id: body

        x: Theme.spaceL
        y: Theme.spaceS
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceSM

        SkeletonList {
            visible: root.inbox.phase === "loading"
            width: parent.width
            rowCount: 4
        }
        CenterErrorView {
            visible: root.inbox.phase === "error"
            width: parent.width
            failure: root.inbox.failure
            canRetry: true
            onRetry: root.inbox.reload()
        }
        EmptyNote {
            objectName: "signingEmpty"
            visible: root.inbox.phase === "ready" && root.inbox.rows.length === 0
            width: parent.width
            glyph: CenterUi.glyph("task_alt")
            title: "Semua beres"
            message: "Tidak ada surat yang menunggu tanda tangan Anda."
        }
        Label {
            visible: root.inbox.phase === "ready" && root.inbox.rows.length > 0
            text: root.inbox.rows.length + " surat menunggu tanda tangan Anda"
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.muted
        }
        Repeater {
            model: root.inbox.phase === "ready" ? root.inbox.rows : []

            delegate: LetterCard {
                id: card

                required property var modelData

                width: body.width
                letter: card.modelData
                onTapped: root.opened(String(card.modelData.id))
                footer: RowLayout {
                    spacing: Theme.spaceS

                    KitButton {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Tolak"
                        ink: VeltoColors.bad
                        outline: VeltoColors.bad
                        onClicked: root.rejectRequested(card.modelData)
                    }
                    AccentButton {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        objectName: "signNow"
                        text: "Tanda tangani"
                        glyph: CenterUi.glyph("draw")
                        onClicked: root.signRequested(card.modelData)
                    }
                }
            }
        }
    }
}
