import QtQml
import Velto.Center
import Velto.Center.Operational

// The header is made by the form page's loader, which a bound component refuses: it reaches the
// page by id.
// qmllint disable unqualified

// The generic form of a document, with what it is about (the picked file, the link) above the
// fields when the state gives it.
FormPage {
    id: root

    // {icon, tone, title, subtitle, preview}; an empty map for none.
    property var head: ({})

    headerContent: (root.head.title ?? "").length > 0 ? header : null

    Component {
        id: header

        DocumentSourceHeader {
            head: root.head
        }
    }
}
