pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The employee's leave balance: a placeholder while the meta loads, a note when the account has
// no employee record, else the available days, the share used and the figures behind them.
Item {
    id: root

    // The card of RequestsScreenState.balance: {state, header, approver, figure, of, progress,
    // stats, validity}.
    property var card: ({})

    implicitHeight: root.card.state === "shown" ? hero.implicitHeight : root.card.state === "unlinked" ? note.implicitHeight : Theme.sizeHero

    Skeleton {
        visible: root.card.state === "loading" || root.card.state === undefined
        anchors.fill: parent
    }
    EmptyNote {
        id: note

        objectName: "balanceUnlinked"
        visible: root.card.state === "unlinked"
        width: parent.width
        glyph: "badge"
        title: "Belum terhubung ke data karyawan"
        message: "Akun Anda belum tertaut ke HRIS. Hubungi HR agar bisa mengajukan cuti."
    }
    HeroCard {
        id: hero

        visible: root.card.state === "shown"
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: "beach_access"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.kraft
                }
                Label {
                    text: root.card.header ?? ""
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: VeltoColors.kraft
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.card.approver ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.captionRegular
                    color: Theme.textOnDarkMuted
                }
            }
            Row {
                spacing: Theme.spaceS

                Label {
                    id: figure

                    objectName: "balanceFigure"
                    text: root.card.figure ?? ""
                    textFormat: Text.PlainText
                    font: Theme.displaySmall
                    color: Theme.textOnDark
                }
                Label {
                    anchors.baseline: figure.baseline
                    text: root.card.of ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium
                    color: Theme.textOnDarkMuted
                }
            }
            Rectangle {
                Layout.fillWidth: true
                height: Theme.sizeBar
                radius: height / 2
                color: Theme.darkFill

                Rectangle {
                    width: parent.width * (root.card.progress ?? 0)
                    height: parent.height
                    radius: height / 2
                    color: VeltoColors.kraft
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceL

                Repeater {
                    model: root.card.stats ?? []

                    delegate: Row {
                        id: stat

                        required property var modelData

                        spacing: Theme.spaceXs

                        Label {
                            text: stat.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.captionRegular
                            color: Theme.textOnDarkMuted
                        }
                        Label {
                            text: stat.modelData.value
                            textFormat: Text.PlainText
                            font: Theme.labelMedium
                            color: Theme.textOnDark
                        }
                    }
                }
            }
            Label {
                visible: (root.card.validity ?? "").length > 0
                text: root.card.validity ?? ""
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: Theme.textOnDarkFaint
            }
        }
    }
}
