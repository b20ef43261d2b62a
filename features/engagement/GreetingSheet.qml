pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// A greeting for one celebrant, as a card or through chat.
VeltoSheet {
    id: root

    property var celebrant: null

    // Sent: the conversation to open (empty for a card), the way, and the celebrant.
    signal sent(string conversationId, string via, var celebrant)

    // The message field's height for n lines of text.
    function fieldHeight(n: int): real {
        return Math.ceil(messageMetrics.lineSpacing * n) + message.topPadding + message.bottomPadding;
    }
    function openFor(who: var) {
        root.celebrant = who;
        message.text = sheet.initialMessage(who);
        sheet.start();
        root.open();
    }

    objectName: "greetingSheet"
    title: "Ucapkan untuk " + (root.celebrant?.person?.firstName ?? "")

    GreetingSheetState {
        id: sheet

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onSent: (conversationId, via) => {
            const who = root.celebrant;
            root.close();
            root.sent(conversationId, via, who);
        }
    }
    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        RowLayout {
            Layout.leftMargin: Theme.spaceL
            spacing: Theme.spaceM

            PersonAvatar {
                person: root.celebrant?.person ?? null
                size: 44
            }
            Label {
                text: root.celebrant?.kind === "birthday" ? "Ulang tahun hari ini 🎂" : (root.celebrant?.yearsText ?? "") + " tahun di VELTO 🏅"
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.ink3
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeTap * 2
            visible: sheet.templates.length > 0
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            leftMargin: Theme.spaceL
            model: sheet.templates

            // A button: a card is reached with Tab and chosen with Space or Enter too.
            delegate: AbstractButton {
                id: tpl

                required property var modelData
                readonly property bool chosen: sheet.templateId === tpl.modelData.id

                width: 112
                height: ListView.view.height
                padding: Theme.spaceS
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: "Kartu " + tpl.modelData.name
                Accessible.selected: tpl.chosen
                Keys.onReturnPressed: tpl.clicked()
                Keys.onEnterPressed: tpl.clicked()
                onClicked: sheet.templateId = tpl.modelData.id

                background: Item {
                    DiagonalGradient {
                        anchors.fill: parent
                        radius: Theme.radiusCard
                        startColor: tpl.modelData.from
                        endColor: tpl.modelData.to
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radiusCard
                        color: Theme.transparent
                        border.width: 3
                        border.color: tpl.chosen ? VeltoColors.text : Theme.transparent

                        Behavior on border.color {
                            ColorAnimation {
                                duration: Theme.motionReduced ? 0 : 140
                            }
                        }
                    }
                }
                contentItem: Label {
                    text: tpl.modelData.emoji + " " + tpl.modelData.name
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: tpl.modelData.onColor
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    verticalAlignment: Text.AlignTop
                }
            }
        }
        Label {
            objectName: "greetingLabel"
            Layout.leftMargin: Theme.spaceL
            text: "Ucapan"
            textFormat: Text.PlainText
            font: Theme.fieldLabel
            color: VeltoColors.muted
        }
        // Three lines high at first, growing with the text to six, then scrolling.
        FieldScrollView {
            objectName: "greetingMessageBox"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.preferredHeight: Math.min(Math.max(message.implicitHeight, root.fieldHeight(3)), root.fieldHeight(6))

            TextArea {
                id: message

                objectName: "greetingMessage"
                placeholderText: "Tulis ucapanmu…"
                wrapMode: TextEdit.Wrap
                Accessible.name: "Ucapan"
                onTextChanged: if (text.length > 300)
                    text = text.slice(0, 300)
            }
        }
        FontMetrics {
            id: messageMetrics

            font: message.font
        }
        Label {
            objectName: "greetingCounter"
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: Theme.spaceL
            text: message.text.length + "/300"
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            spacing: Theme.spaceM

            AccentButton {
                objectName: "greetCard"
                Layout.fillWidth: true
                text: "Kirim kartu"
                glyph: "redeem"
                busy: sheet.sendingVia === "card"
                enabled: sheet.sendingVia.length === 0
                onClicked: sheet.send(root.celebrant, message.text, "card")
            }
            KitButton {
                objectName: "greetChat"
                Layout.fillWidth: true
                text: "Kirim lewat chat"
                glyph: Theme.iconChat
                busy: sheet.sendingVia === "chat"
                enabled: sheet.sendingVia.length === 0
                onClicked: sheet.send(root.celebrant, message.text, "chat")
            }
        }
    }
}
