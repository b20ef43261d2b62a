import QtQuick
import QtQuick.Controls
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// A colleague's round avatar: the picture (with the token only on the program's own origin), the
// initials when there is none or it fails; one image named after the person.
AvatarCircle {
    id: root

    required property var person

    source: root.person?.pictureSource ?? ""
    initials: root.person?.initials ?? "?"
    Accessible.role: Accessible.Graphic
    Accessible.name: root.person?.name ?? ""
}
