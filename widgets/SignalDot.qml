import QtQuick
import Velto.Core

// A small brand-orange dot marking something new or unread.
Rectangle {
    property real size: 8

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: VeltoTheme.brandOrange
    Accessible.ignored: true
}
