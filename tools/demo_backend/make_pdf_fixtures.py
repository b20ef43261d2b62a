#!/usr/bin/env python3
"""Writes the small PDFs of the demo's PDF tools and of the PDF tests into data/pdf/:
laporan.pdf (three text pages), putar.pdf (one page turned a quarter, offset media box) and
terkunci.pdf (two text pages locked with the password "rahasia", standard security handler,
revision 3, 128-bit RC4), kontak.pdf (two pages with an e-mail address, an ID number and a phone
number to black out) and formulir.pdf (an interactive form: text fields, a check box, a drop-down,
a list, a button and a signature field). Run it again only to change them."""
import hashlib
import os
import sys

PAD = bytes.fromhex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A")


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for b in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


class Security:
    def __init__(self, password, file_id, permissions=-4):
        user = (password.encode("latin-1") + PAD)[:32]
        owner_pad = user
        okey = hashlib.md5(owner_pad).digest()
        for _ in range(50):
            okey = hashlib.md5(okey).digest()
        o = rc4(okey, user)
        for i in range(1, 20):
            o = rc4(bytes(b ^ i for b in okey), o)
        self.o = o
        self.p = permissions
        h = hashlib.md5(user + o + permissions.to_bytes(4, "little", signed=True) + file_id)
        key = h.digest()
        for _ in range(50):
            key = hashlib.md5(key).digest()
        self.key = key[:16]
        u = rc4(self.key, hashlib.md5(PAD + file_id).digest())
        for i in range(1, 20):
            u = rc4(bytes(b ^ i for b in self.key), u)
        self.u = u + bytes(16)

    def object_key(self, num):
        k = self.key + num.to_bytes(3, "little") + (0).to_bytes(2, "little")
        return hashlib.md5(k).digest()[:min(len(self.key) + 5, 16)]


def page_content(lines):
    ops = ["BT /F1 18 Tf 72 760 Td 24 TL"]
    for line in lines:
        ops.append("(%s) Tj T*" % line.replace("(", "\\(").replace(")", "\\)"))
    ops.append("ET")
    return "\n".join(ops).encode("latin-1")


def build(pages, rotate=None, media=None, password=None):
    file_id = hashlib.md5(repr(pages).encode()).digest()
    sec = Security(password, file_id) if password else None
    objects = {}
    kids = []
    n = len(pages)
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R >>"
    objects[3] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
    for i, lines in enumerate(pages):
        page, content = 4 + 2 * i, 5 + 2 * i
        kids.append("%d 0 R" % page)
        box = media or "0 0 595 842"
        extra = " /Rotate %d" % rotate if rotate else ""
        objects[page] = ("<< /Type /Page /Parent 2 0 R /MediaBox [%s]%s /Resources << /Font "
                         "<< /F1 3 0 R >> >> /Contents %d 0 R >>" % (box, extra, content)).encode()
        data = page_content(lines)
        if sec:
            data = rc4(sec.object_key(content), data)
        objects[content] = (b"<< /Length %d >>\nstream\n" % len(data)) + data + b"\nendstream"
    objects[2] = ("<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(kids), n)).encode()
    enc = None
    if sec:
        enc = max(objects) + 1
        objects[enc] = (b"<< /Filter /Standard /V 2 /R 3 /Length 128 /O <" + sec.o.hex().encode()
                        + b"> /U <" + sec.u.hex().encode() + b"> /P %d >>" % sec.p)
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for num in sorted(objects):
        offsets[num] = len(out)
        out += b"%d 0 obj\n" % num + objects[num] + b"\nendobj\n"
    xref = len(out)
    size = max(objects) + 1
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for num in range(1, size):
        out += b"%010d 00000 n \n" % offsets[num]
    trailer = b"<< /Size %d /Root 1 0 R /ID [<%s> <%s>]" % (size, file_id.hex().encode(),
                                                           file_id.hex().encode())
    if enc:
        trailer += b" /Encrypt %d 0 R" % enc
    out += b"trailer\n" + trailer + b" >>\nstartxref\n%d\n%%%%EOF\n" % xref
    return bytes(out)


def write_objects(objects, root=1):
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for num in sorted(objects):
        offsets[num] = len(out)
        out += b"%d 0 obj\n" % num + objects[num] + b"\nendobj\n"
    xref = len(out)
    size = max(objects) + 1
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for num in range(1, size):
        out += b"%010d 00000 n \n" % offsets[num]
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, root, xref)
    return bytes(out)


def stream(data):
    return (b"<< /Length %d >>\nstream\n" % len(data)) + data + b"\nendstream"


def build_form():
    # 1 catalog, 2 pages, 3 font, 4 page, 5 content, 6.. fields and appearances.
    lines = ["Formulir Permohonan Cuti", "", "Nama lengkap:", "", "Catatan:", "", "",
             "Kota:", "", "Jenis:", "", "Setuju dengan ketentuan"]
    objects = {}
    objects[3] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
    objects[5] = stream(page_content(lines))
    on = stream(b"0 g 2 2 10 10 re f")
    off = stream(b"")
    objects[6] = on
    objects[7] = off
    da = b"/DA (/Helv 12 Tf 0 g)"
    widget = b"/Type /Annot /Subtype /Widget /F 4 /P 4 0 R "
    objects[8] = b"<< /T (pemohon) /Kids [9 0 R] >>"
    objects[9] = (b"<< " + widget + b"/Parent 8 0 R /T (nama_lengkap) /FT /Tx /Ff 2 /MaxLen 60 "
                  b"/V (Sari Wulandari) /Rect [200 680 520 700] " + da + b" >>")
    objects[10] = (b"<< " + widget + b"/T (catatan) /FT /Tx /Ff 4096 /V () "
                   b"/Rect [200 600 520 650] " + da + b" >>")
    objects[11] = (b"<< " + widget + b"/T (kota) /FT /Ch /Ff 131072 "
                   b"/Opt [(Jakarta) (Bandung) (Surabaya)] /V (Bandung) "
                   b"/Rect [200 560 400 580] " + da + b" >>")
    objects[12] = (b"<< " + widget + b"/T (jenis) /FT /Ch /Ff 2097152 "
                   b"/Opt [(Tahunan) (Sakit) (Penting)] /V [(Tahunan)] "
                   b"/Rect [200 480 400 540] " + da + b" >>")
    objects[13] = (b"<< " + widget + b"/T (setuju) /FT /Btn /V /Off /AS /Off "
                   b"/AP << /N << /Yes 6 0 R /Off 7 0 R >> >> /Rect [72 470 86 484] >>")
    objects[14] = (b"<< " + widget + b"/T (kirim) /FT /Btn /Ff 65536 "
                   b"/Rect [72 420 160 444] >>")
    objects[15] = b"<< " + widget + b"/T (tanda_tangan) /FT /Sig /Rect [300 380 520 440] >>"
    annots = b"[9 0 R 10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R]"
    objects[4] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font "
                  b"<< /F1 3 0 R /Helv 3 0 R >> >> /Contents 5 0 R /Annots " + annots + b" >>")
    objects[2] = b"<< /Type /Pages /Kids [4 0 R] /Count 1 >>"
    objects[1] = (b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [8 0 R 10 0 R 11 0 R "
                  b"12 0 R 13 0 R 14 0 R 15 0 R] /DA (/Helv 0 Tf 0 g) "
                  b"/DR << /Font << /Helv 3 0 R >> >> >> >>")
    return write_objects(objects)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "pdf")
    os.makedirs(folder, exist_ok=True)
    files = {
        "laporan.pdf": build([["Laporan Bulanan Gudang", "Halaman satu: stok masuk"],
                              ["Halaman dua: stok keluar"], ["Halaman tiga: ringkasan"]]),
        "putar.pdf": build([["Halaman diputar"]], rotate=90, media="20 30 615 872"),
        "terkunci.pdf": build([["Dokumen rahasia", "Halaman satu"], ["Halaman dua"]],
                              password="rahasia"),
        "kontak.pdf": build([["Data Karyawan", "Nama: Sari Wulandari",
                              "Email: sari.wulandari@contoh.co.id", "NIK: 3174012305900007"],
                             ["Kontak darurat", "No. HP: 0812-3456-7890"]]),
        "formulir.pdf": build_form(),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
