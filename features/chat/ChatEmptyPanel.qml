import QtQuick
import Velto.Widgets

// The chat list's empty panel for the search, or for each filter; nothing for kind "".
Item {
    id: root

    required property string kind

    signal navigate(string location)

    implicitHeight: root.kind.length > 0 ? panel.implicitHeight : 0

    EmptyState {
        id: panel

        objectName: "chatEmpty"
        width: root.width
        glyph: root.kind === "all" ? "forum" : (root.kind === "search" ? "search_off" : "filter_alt_off")
        title: root.kind === "search" ? "Tidak ditemukan" : root.kind === "unread" ? "Semua pesan sudah dibaca" : root.kind === "group" ? "Belum ada grup" : "Belum ada percakapan"
        message: root.kind === "search" ? "Coba kata lain, atau ketik minimal 3 huruf untuk mencari isi pesan." : root.kind === "unread" ? "Tidak ada percakapan yang belum dibaca." : root.kind === "group" ? "Buat grup untuk mengobrol bersama tim." : "Mulai obrolan dengan rekan kerja, buat grup, atau tanya Velto AI."
        hasAction: root.kind === "all" || root.kind === "group"
        actionLabel: root.kind === "group" ? "Buat grup" : "Mulai chat"
        actionGlyph: root.kind === "group" ? "group_add" : "add_comment"
        onAction: root.navigate(root.kind === "group" ? "/chat/new?group=1" : "/chat/new")
    }
}
