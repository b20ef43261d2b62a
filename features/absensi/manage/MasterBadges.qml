import QtQuick
import Velto.Core
import Velto.Widgets

// The trailing badges of the master rows. They live in a file of their own: a row's loader
// builds them in its own context, which a component of a bound file refuses.
QtObject {
    // A project that has ended.
    readonly property Component ended: Component {
        Badge2 {
            text: "Selesai"
            tone: VeltoColors.faint
        }
    }
}
