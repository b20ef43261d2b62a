import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the loaded page's members.
// qmllint disable

// "Aturan otomatis": what happens to new mail per category, and the sender and domain rules;
// every change is saved at once.
VeltoSheet {
    id: sheet

    function openFor(accounts: var) {
        body.active = false;
        body.active = true;
        body.item.rules.accounts = accounts;
        body.item.rules.load();
        sheet.open();
    }

    objectName: "mailRulesSheet"
    title: "Aturan otomatis"
    onFinished: body.active = false

    Loader {
        id: body

        width: parent.width
        active: false

        sourceComponent: ColumnLayout {
            id: page

            readonly property MailRulesState rules: rulesState
            readonly property var categoryActions: [
                {
                    "text": "Biarkan",
                    "value": ""
                },
                {
                    "text": "Pindah ke Spam",
                    "value": "move_spam"
                },
                {
                    "text": "Tandai dibaca",
                    "value": "mark_read"
                }
            ]
            readonly property var ruleActions: page.categoryActions.slice(1)

            spacing: Theme.spaceS

            MailRulesState {
                id: rulesState
            }
            Label {
                objectName: "rulesIntro"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: rulesState.intro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            ErrorNote {
                visible: rulesState.errorText.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                error: rulesState.errorText
            }
            BusyIndicator {
                visible: !rulesState.loaded && rulesState.errorText.length === 0
                running: visible
                Layout.alignment: Qt.AlignHCenter
            }
            Repeater {
                model: rulesState.loaded ? rulesState.categories : []

                delegate: RowLayout {
                    id: categoryRow

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceXl
                    spacing: Theme.spaceM

                    Label {
                        Layout.fillWidth: true
                        text: categoryRow.modelData.label
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font.weight: Font.DemiBold
                        font.pixelSize: Theme.bodyMedium.pixelSize
                        font.family: Theme.bodyMedium.family
                    }
                    KitComboBox {
                        objectName: "ruleCategory_" + categoryRow.modelData.key
                        Layout.preferredWidth: 180
                        enabled: !rulesState.saving
                        model: page.categoryActions
                        textRole: "text"
                        valueRole: "value"
                        currentIndex: Math.max(0, page.categoryActions.findIndex(a => a.value === categoryRow.modelData.action))
                        onActivated: index => rulesState.setCategory(categoryRow.modelData.key, page.categoryActions[index].value)
                        Accessible.name: categoryRow.modelData.label
                    }
                }
            }
            Rectangle {
                visible: rulesState.loaded
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.topMargin: Theme.spaceS
                implicitHeight: Theme.sizeHairline
                color: VeltoColors.line
            }
            Label {
                visible: rulesState.loaded
                Layout.leftMargin: Theme.spaceXl
                text: "Pengirim / domain"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleSmall
                Accessible.role: Accessible.Heading
            }
            Label {
                visible: rulesState.loaded && rulesState.others.length === 0
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: "Belum ada aturan pengirim atau domain."
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Repeater {
                model: rulesState.loaded ? rulesState.others : []

                delegate: RowLayout {
                    id: ruleRow

                    required property var modelData

                    objectName: "rule_" + ruleRow.modelData.title
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceL
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: ruleRow.modelData.icon
                        size: 20
                        tone: VeltoColors.muted
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: ruleRow.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.bodyMedium
                        }
                        Label {
                            Layout.fillWidth: true
                            text: ruleRow.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.caption
                        }
                    }
                    IconToolButton {
                        enabled: !rulesState.saving
                        glyph: "delete_outline"
                        tooltip: "Hapus aturan"
                        onClicked: rulesState.remove(ruleRow.modelData.index)
                    }
                }
            }
            RowLayout {
                visible: rulesState.loaded
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                spacing: Theme.spaceS

                KitComboBox {
                    objectName: "ruleMatch"
                    Layout.preferredWidth: 140
                    model: [
                        {
                            "text": "Pengirim",
                            "value": "sender"
                        },
                        {
                            "text": "Domain",
                            "value": "domain"
                        }
                    ]
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: rulesState.match === "domain" ? 1 : 0
                    onActivated: index => rulesState.match = index === 1 ? "domain" : "sender"
                    Accessible.name: "Jenis aturan"
                }
                TextField {
                    objectName: "ruleValue"
                    Layout.fillWidth: true
                    placeholderText: rulesState.match === "domain" ? "contoh-promo.com" : "promo@contoh-toko.com"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
                    text: rulesState.value
                    onTextEdited: rulesState.value = text
                    onAccepted: rulesState.add()
                    Accessible.name: "Pengirim atau domain"
                }
            }
            RowLayout {
                visible: rulesState.loaded
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                spacing: Theme.spaceS

                KitComboBox {
                    objectName: "ruleAction"
                    Layout.preferredWidth: 180
                    model: page.ruleActions
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: rulesState.action === "mark_read" ? 1 : 0
                    onActivated: index => rulesState.action = page.ruleActions[index].value
                    Accessible.name: "Tindakan"
                }
                Item {
                    Layout.fillWidth: true
                }
                KitButton {
                    objectName: "ruleAdd"
                    buttonHeight: Theme.sizeOutlinedButton
                    enabled: !rulesState.saving
                    text: "Tambah"
                    glyph: "add"
                    fill: VeltoColors.paper2
                    onClicked: rulesState.add()
                }
            }
        }
    }
}
