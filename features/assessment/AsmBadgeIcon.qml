import QtQuick
import Velto.Assessment

// The picture of a competency badge at size × size: its vector icon when it loads, the drawn
// medal in the tier's colour while it loads, without an address or when it fails.
Item {
    id: root

    // A badge as the assessment service gives it to views (AsmBadge.toVariant).
    required property var badge
    property real size: 52
    readonly property bool pictureShown: picture.status === Image.Ready

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Lencana " + (root.badge?.title ?? "") + " " + (root.badge?.tierLabel ?? "")

    AsmMedal {
        objectName: "asmMedal"
        anchors.fill: parent
        visible: !root.pictureShown
        color: AsmStyle.tierColor(root.badge?.tier ?? 0)
        text: root.badge?.track ?? ""
    }
    Image {
        id: picture

        anchors.fill: parent
        visible: root.pictureShown
        source: root.badge?.iconSource ?? ""
        // Qt 6.4's linter does not know the type of sourceSize.
        // qmllint disable
        sourceSize: Qt.size(root.size, root.size)
        // qmllint enable
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
}
