import QtQuick
import Velto.Assistant
import Velto.Core

// qmllint disable

// The reception stage: the lobby behind, the characters, the desk in front, and name tags for
// the characters in the back office. It sways slowly sideways and follows a horizontal drag.
Item {
    id: scene

    required property AssistantDesk desk
    required property string activeId
    required property var companionIds
    required property bool reduceMotion
    // The sway's phase, 0..1 once every 18 s, on the page's frame clock: the room moves on the
    // same ticks as the characters, so a tick is one window frame.
    readonly property real drift: (scene.desk.frames.elapsed / 18) % 1
    property real dragOffset: 0
    // In whole pixels: the sway moves two pixels a second, so the room is drawn again only when
    // it has moved by one. A hidden scene (the page shows its load error) holds still: each
    // step of the sway would ask the window for a frame that shows nothing new.
    readonly property real par: scene.reduceMotion || !scene.visible ? 0 : Math.round(6 * Math.sin(2 * Math.PI * scene.drift) + scene.dragOffset)
    readonly property int walkMs: scene.reduceMotion ? 0 : 1100

    signal call(string id)
    signal stopSpeech

    objectName: "receptionScene"
    clip: true

    ReceptionLayout {
        id: layout

        desk: scene.desk
        activeId: scene.activeId
        companionIds: scene.companionIds
        reduceMotion: scene.reduceMotion
        size: Qt.size(scene.width, scene.height)
    }
    LobbyView {
        anchors.fill: parent
        parallax: scene.par
        dark: VeltoColors.isDark
    }
    Repeater {
        model: scene.desk.ids

        delegate: ReceptionFigure {
            required property string modelData

            objectName: "avatar-" + modelData
            lookId: modelData
            controller: scene.desk.controller(modelData)
            sceneLayout: layout
            parallax: scene.par
            walkMs: scene.walkMs
            onTapped: {
                if (modelData === scene.activeId)
                    scene.stopSpeech();
                else
                    scene.call(modelData);
            }
        }
    }
    DeskView {
        anchors.fill: parent
        z: 10
        parallax: scene.par
        accent: scene.desk.controller(scene.activeId) ? scene.desk.controller(scene.activeId).accent : "transparent"
        dark: VeltoColors.isDark
    }
    Repeater {
        model: scene.desk.ids

        delegate: ReceptionNameTag {
            id: nameTag

            required property string modelData

            readonly property rect place: layout.revision >= 0 ? layout.rectOf(modelData) : Qt.rect(0, 0, 0, 0)

            objectName: "tag-" + modelData
            z: 11
            visible: layout.revision >= 0 && layout.isBack(modelData)
            controller: scene.desk.controller(modelData)
            sceneLayout: layout
            x: Math.max(0, Math.min(scene.width - width, place.x + place.width / 2 - 44))
            y: layout.revision >= 0 ? layout.tagTop() : 0
            transform: Translate {
                x: Math.max(-nameTag.x, Math.min(scene.width - nameTag.x - nameTag.width, 0.5 * scene.par))
            }

            Behavior on x  {
                enabled: scene.walkMs > 0 && layout.glides

                NumberAnimation {
                    duration: scene.walkMs
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.645, 0.045, 0.355, 1, 1, 1]
                }
            }
            // A new height of the scene moves the tags down with their figures.
            Behavior on y  {
                enabled: scene.walkMs > 0 && layout.glides

                NumberAnimation {
                    duration: scene.walkMs
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.645, 0.045, 0.355, 1, 1, 1]
                }
            }
        }
    }
    DragHandler {
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        property real lastX: 0
        onActiveChanged: {
            lastX = 0;
            if (!active) {
                scene.dragOffset = 0;
                layout.relayout();
            }
        }
        onTranslationChanged: {
            if (!scene.reduceMotion)
                scene.dragOffset = Math.max(-14, Math.min(14, scene.dragOffset + 0.15 * (translation.x - lastX)));
            lastX = translation.x;
        }
    }
}
