import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The AI screening: the score ring, the recommendation above the date it was made, the summary,
// strengths and risks.
SoftCard {
    id: root

    required property var ai
    readonly property bool has: root.ai.has === true

    implicitHeight: body.implicitHeight + 2 * Theme.spaceL

    Column {
        id: body

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        Row {
            width: parent.width
            visible: root.has
            spacing: Theme.spaceM

            Item {
                id: ring

                width: 58
                height: 58
                Accessible.role: Accessible.StaticText
                Accessible.name: "Skor AI " + (root.ai.score ?? "") + " dari 100"

                Canvas {
                    id: arc

                    readonly property real fraction: Math.max(0, Math.min(1, Number(root.ai.scoreValue ?? 0) / 100))
                    readonly property color track: VeltoColors.paper2
                    readonly property color fill: VeltoColors.accentAi

                    anchors.fill: parent
                    onFractionChanged: requestPaint()
                    onTrackChanged: requestPaint()
                    onFillChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d");
                        ctx.reset();
                        ctx.lineWidth = 6;
                        ctx.strokeStyle = arc.track;
                        ctx.beginPath();
                        ctx.arc(width / 2, height / 2, width / 2 - 3, 0, 2 * Math.PI);
                        ctx.stroke();
                        ctx.strokeStyle = arc.fill;
                        ctx.lineCap = "round";
                        ctx.beginPath();
                        ctx.arc(width / 2, height / 2, width / 2 - 3, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * arc.fraction);
                        ctx.stroke();
                    }
                }
                Label {
                    objectName: "aiScore"
                    anchors.centerIn: parent
                    text: root.ai.score ?? ""
                    textFormat: Text.PlainText
                    font: Theme.sans(18, Font.Bold, 0)
                    color: VeltoColors.text
                    Accessible.ignored: true
                }
            }
            Column {
                width: parent.width - ring.width - parent.spacing
                anchors.verticalCenter: ring.verticalCenter
                spacing: Theme.spaceXs

                Badge2 {
                    visible: (root.ai.recommendation ?? "") !== ""
                    text: "Rekomendasi: " + (root.ai.recommendation ?? "")
                    tone: root.ai.tone ?? VeltoColors.warn
                }
                Label {
                    width: parent.width
                    text: "Dinilai " + (root.ai.screenedAt ?? "")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
        Label {
            width: parent.width
            visible: root.has && text !== ""
            text: root.ai.summary ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
        }
        Repeater {
            model: [{
                    "title": "Kekuatan",
                    "items": root.ai.strengths ?? [],
                    "glyph": "add_circle",
                    "tone": VeltoColors.ok
                }, {
                    "title": "Risiko",
                    "items": root.ai.risks ?? [],
                    "glyph": "do_not_disturb_on",
                    "tone": VeltoColors.bad
                }]

            Column {
                id: list

                required property var modelData

                width: body.width
                visible: list.modelData.items.length > 0
                spacing: Theme.spaceXs

                Label {
                    text: list.modelData.title
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: VeltoColors.text
                }
                Repeater {
                    model: list.modelData.items

                    Row {
                        id: point

                        required property var modelData

                        width: list.width
                        spacing: Theme.spaceS

                        KitIcon {
                            glyph: list.modelData.glyph
                            size: 15
                            tone: list.modelData.tone
                        }
                        Label {
                            width: point.width - 15 - point.spacing
                            text: point.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.text
                        }
                    }
                }
            }
        }
        Row {
            width: parent.width
            visible: !root.has
            spacing: Theme.spaceS

            KitIcon {
                id: aiGlyph

                glyph: "psychology"
                tone: VeltoColors.accentAi
            }
            Label {
                width: parent.width - aiGlyph.width - parent.spacing
                text: "Belum di-screening. Skor AI adalah bahan pertimbangan, keputusan tetap di HR."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
            }
        }
    }
}
