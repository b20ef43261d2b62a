import Velto.Center
import Velto.Widgets

// What stands in place of the CRM when the back-end keeps it for internal accounts.
EmptyNote {
    objectName: "crmBlocked"
    glyph: CenterUi.glyph("verified_user")
    title: "Khusus akun internal VELTO"
    message: "CRM klien hanya tersedia untuk karyawan internal VELTO. Hubungi admin bila Anda seharusnya memiliki akses."
}
