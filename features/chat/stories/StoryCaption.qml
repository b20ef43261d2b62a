import QtQuick
import Velto.Chat

// The Qt 6.4 linter resolves neither Qt enums nor members of maps handed over from C++.
// qmllint disable

// The caption of a photo or video story: in the fixed glass box near the bottom, or placed
// freely on the 9:16 story frame where the composer put it.
Item {
    id: root

    required property StoryViewerState viewer
    property real bottomInset: 96
    // What the glass boxes blur.
    property Item backdrop: null

    readonly property var st: root.viewer.style
    readonly property string body: (root.viewer.story.body ?? "").trim()
    readonly property bool shown: root.viewer.story.type !== "text" && root.body.length > 0
    readonly property rect frame: StoryGeometry.frame(root.width, root.height)
    readonly property real k: root.frame.width / 360

    visible: root.shown

    Rectangle {
        objectName: "storyCaptionBox"
        visible: !root.st.hasLayout
        Accessible.role: Accessible.StaticText
        Accessible.name: root.body
        x: root.width * 0.06
        width: root.width * 0.88
        height: Math.min(fixedText.implicitHeight + 20, root.height * 0.36)
        y: root.height - root.bottomInset - height
        radius: 12
        color: "transparent"

        StoryFrost {
            anchors.fill: parent
            behind: root.backdrop
            sigma: 5
            radius: 12
            tint: root.st.glass
        }
        Flickable {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            contentHeight: fixedText.implicitHeight
            clip: true

            Text {
                id: fixedText

                width: parent.width
                text: root.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: root.st.align === "left" ? Text.AlignLeft : root.st.align === "right" ? Text.AlignRight : Text.AlignHCenter
                color: root.st.color
                font.family: root.st.face || Qt.application.font.family
                font.pixelSize: Math.min(root.st.fontSize, 30)
                font.weight: Font.Bold
                lineHeight: 1.22
            }
        }
    }
    Rectangle {
        id: placed

        visible: root.st.hasLayout
        Accessible.role: Accessible.StaticText
        Accessible.name: root.body
        width: Math.min(placedText.implicitWidth, 0.86 * root.frame.width - 25.2 * root.k) + 25.2 * root.k
        height: placedText.implicitHeight + 14.4 * root.k
        x: root.frame.x + root.st.x * root.frame.width - width / 2
        y: root.frame.y + root.st.y * root.frame.height - height / 2
        radius: 12 * root.k
        color: root.st.textBg === "blur" ? "transparent" : root.st.boxColor
        scale: root.st.scale
        rotation: root.st.rotation

        StoryFrost {
            anchors.fill: parent
            visible: root.st.textBg === "blur"
            behind: root.backdrop
            sigma: 5
            radius: parent.radius
            tint: root.st.boxColor
        }

        Text {
            id: placedText

            anchors.centerIn: parent
            width: Math.min(implicitWidth, 0.86 * root.frame.width - 25.2 * root.k)
            text: root.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: root.st.align === "left" ? Text.AlignLeft : root.st.align === "right" ? Text.AlignRight : Text.AlignHCenter
            color: root.st.color
            font.family: root.st.face || Qt.application.font.family
            font.pixelSize: root.st.fontSize * root.k
            font.weight: Font.Bold
            lineHeight: 1.22
            // The shadow keeps the text readable on the photo; an opaque box needs none.
            style: root.st.textBg === "solid" ? Text.Normal : Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.28)
        }
    }
}
