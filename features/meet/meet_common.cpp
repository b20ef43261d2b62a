/*
 * Turns minutes written in a small markdown subset into formatted text in a QTextDocument, and
 * holds a few helpers for avatars, JSON and the clipboard. MeetText::render passes the source to
 * renderMeetMarkdown, which has parseMeetMarkdown sort the lines into blocks and gives these in
 * order to a MeetWriter. The writer calls meetInlineRuns for the text inside a block and sets the
 * formats itself, so Qt is not handed markup to interpret. Parsing touches no document; what
 * changes from block to block is the writer's cursor and its m_reuse flag.
 */
#include "features/meet/meet_common.h"

#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "core/theme/velto_theme.h"

#include <QFontDatabase>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet {

// Equal keys give equal colours with nothing stored. The hash multiplies by 31 per UTF-16 unit and
// keeps 31 bits: "AB" gives 65 * 31 + 66 = 2081, and 2081 % 7 = 2 picks the third entry. An empty
// key hashes to 0 and takes the first. Reordering the palette gives existing keys other colours.
QColor meetAvatarColor(const QString &key)
{
    static constexpr std::array<QRgb, 7> kPalette{0xFF2456A5, 0xFF1F8A5B, 0xFF8F6535, 0xFF6B3FA0,
                                                  0xFF0E7C86, 0xFFC1356F, 0xFFC43A13};
    quint32 h = 0;
    for (const QChar c : key)
        h = (h * 31u + c.unicode()) & 0x7FFFFFFFu;
    return QColor::fromRgba(kPalette[h % kPalette.size()]);
}

QString meetInitials(const QString &name)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList pieces = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return u"?"_s;
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, pieces.size()); ++i)
        out += pieces[i].at(0).toUpper();
    return out;
}

std::vector<MeetRun> meetInlineRuns(const QString &text)
{
    // The content classes exclude the form's own closing sign, so a match ends at the nearest one
    // and a sign without a partner stays plain. The single-sign forms also refuse a blank after
    // the opening sign, which keeps "2 * 3 * 4" plain.
    static const QRegularExpression forms(
        u"\\*\\*[^*]+\\*\\*|__[^_]+__|`[^`]+`|\\*[^*\\s][^*]*\\*|_[^_\\s][^_]*_|"
        "\\[[^\\]]+\\]\\([^)]+\\)"_s);
    std::vector<MeetRun> runs;
    qsizetype at = 0;
    auto it = forms.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        // The iterator reports only marked parts, so the text between them is recovered from at.
        // "see **now** ok" gives the runs "see ", "now" and " ok".
        if (match.capturedStart() > at)
            runs.push_back({MeetRun::Kind::Plain, text.mid(at, match.capturedStart() - at)});
        const QString whole = match.captured();
        // The double signs must be tested here, as a bold match also begins with the single sign
        // that the last branch takes for italics.
        if (whole.startsWith(u"**"_s) || whole.startsWith(u"__"_s))
            runs.push_back({MeetRun::Kind::Bold, whole.mid(2, whole.size() - 4)});
        else if (whole.startsWith(u'`'))
            runs.push_back({MeetRun::Kind::Code, whole.mid(1, whole.size() - 2)});
        else if (whole.startsWith(u'['))
            runs.push_back({MeetRun::Kind::Link, whole.mid(1, whole.indexOf(u']') - 1)});
        else
            runs.push_back({MeetRun::Kind::Italic, whole.mid(1, whole.size() - 2)});
        at = match.capturedEnd();
    }
    if (at < text.size())
        runs.push_back({MeetRun::Kind::Plain, text.mid(at)});
    return runs;
}

namespace {

MeetBlock meetBlock(MeetBlock::Kind kind, int level = 0, const QString &text = {})
{
    MeetBlock block;
    block.kind = kind;
    block.level = level;
    block.text = text;
    return block;
}

} // namespace

std::vector<MeetBlock> parseMeetMarkdown(const QString &source)
{
    static const QRegularExpression heading(u"^(#{1,6})\\s+(.*)$"_s);
    static const QRegularExpression rule(u"^\\s*(---|\\*\\*\\*|___)\\s*$"_s);
    static const QRegularExpression item(u"^(\\s*)([-*+]|\\d+[.)])\\s+(\\[[ xX]\\]\\s+)?(.*)$"_s);
    static const QRegularExpression quoteSign(u"^>\\s?"_s);
    static const QRegularExpression separator(u"^\\|[\\s:|-]+\\|?$"_s);
    static const QRegularExpression trailing(u"\\s+$"_s);

    std::vector<MeetBlock> blocks;
    // Splitting an empty source would give one empty line, and so a Gap block.
    if (source.isEmpty())
        return blocks;
    bool inCode = false;
    QString code;
    // Without this step the lines of a CRLF text would keep their "\r", and fenced lines are
    // stored raw.
    const QStringList lines = QString(source).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = QString(raw).remove(trailing);
        const QString trimmed = raw.trimmed();
        // This test has to come before the inCode test, or a fence could not be closed. Text after
        // the backticks is ignored.
        if (trimmed.startsWith(u"```"_s)) {
            // An empty pair of fences still gives a Code block. The trim removes the "\n" added
            // after the last line, together with blank lines at the end.
            if (inCode)
                blocks.push_back(
                    meetBlock(MeetBlock::Kind::Code, 0, QString(code).remove(trailing)));
            code.clear();
            inCode = !inCode;
            continue;
        }
        if (inCode) {
            code += raw + u'\n';
            continue;
        }
        if (trimmed.isEmpty()) {
            blocks.push_back(meetBlock(MeetBlock::Kind::Gap));
            continue;
        }
        if (const auto m = heading.match(line); m.hasMatch()) {
            blocks.push_back(
                meetBlock(MeetBlock::Kind::Heading, int(m.capturedLength(1)), m.captured(2)));
            continue;
        }
        if (rule.match(line).hasMatch()) {
            blocks.push_back(meetBlock(MeetBlock::Kind::Rule));
            continue;
        }
        // Two leading blanks make one level, capped at 4, which is why line keeps its indentation.
        // "    2) Notes" gives level 4 / 2 = 2, marker "2)" and text "Notes".
        if (const auto m = item.match(line); m.hasMatch()) {
            MeetBlock block =
                meetBlock(MeetBlock::Kind::ListItem,
                          int(std::min<qsizetype>(4, m.capturedLength(1) / 2)), m.captured(4));
            if (m.captured(2).at(0).isDigit())
                block.marker = m.captured(2);
            // The group holds the box with its brackets, so an x in either case tells ticked from
            // open. Without a box its length is 0 and check stays -1.
            if (m.capturedLength(3) > 0)
                block.check = m.captured(3).contains(u'x', Qt::CaseInsensitive) ? 1 : 0;
            blocks.push_back(std::move(block));
            continue;
        }
        if (line.startsWith(u'>')) {
            blocks.push_back(meetBlock(MeetBlock::Kind::Quote, 0, QString(line).remove(quoteSign)));
            continue;
        }
        if (line.startsWith(u'|')) {
            if (separator.match(line).hasMatch())
                continue;
            MeetBlock block = meetBlock(MeetBlock::Kind::Table);
            // Splitting "| a | b |" also yields the empty pieces outside the outer pipes, which
            // must not become cells.
            for (const QString &cell : line.split(u'|')) {
                if (!cell.trimmed().isEmpty())
                    block.cells << cell.trimmed();
            }
            blocks.push_back(std::move(block));
            continue;
        }
        blocks.push_back(meetBlock(MeetBlock::Kind::Paragraph, 0, line));
    }
    // A fence that is never closed still shows what follows it rather than losing it.
    if (inCode && !code.isEmpty())
        blocks.push_back(meetBlock(MeetBlock::Kind::Code, 0, code.remove(trailing)));
    return blocks;
}

namespace {

struct MeetInk
{
    QColor body, secondary, marker, quoteBar, codeBack, link;
};

// The values fill MeetInk by position, so both lists must follow its field order.
MeetInk meetInk(bool dark)
{
    if (dark)
        return {QColor(0xF2F0EC), QColor(0xB4AEA6), QColor(0xE6C597),
                QColor(0xD6AE7B), QColor(0x262523), QColor(0x7FA6E6)};
    return {QColor(0x242424), QColor(0x5C5852), QColor(0x85602F),
            QColor(0xB98A55), QColor(0xECEAE6), QColor(0x2F5A9E)};
}

// Writes blocks one after another at the end of a document, reusing the empty block that a new
// document, a table or a frame leaves behind.
class MeetWriter
{
public:
    // Expects an empty document, since the cursor starts at its beginning and m_reuse starts true.
    // The document is held by reference and has to outlive the writer.
    MeetWriter(QTextDocument &document, bool dark)
        : m_doc(document), m_cursor(&document), m_ink(meetInk(dark))
    {
        m_mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }

    void write(const MeetBlock &block);

private:
    QTextCharFormat base(qreal pixelSize = 0) const
    {
        QTextCharFormat format;
        format.setForeground(m_ink.body);
        if (pixelSize > 0)
            format.setProperty(QTextFormat::FontPixelSize, pixelSize);
        return format;
    }
    QTextBlockFormat blockFormat(qreal top, qreal bottom) const
    {
        QTextBlockFormat format;
        format.setTopMargin(top);
        format.setBottomMargin(bottom);
        format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        return format;
    }
    void startBlock(const QTextBlockFormat &format, const QTextCharFormat &chars)
    {
        if (m_reuse) {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(chars);
            m_reuse = false;
        } else {
            m_cursor.insertBlock(format, chars);
        }
        m_cursor.setCharFormat(chars);
    }
    void afterFrame()
    {
        // After an insert the cursor stands inside the new frame or table cell, and without this
        // move the next block would be written there. The empty block that Qt keeps behind the
        // frame is the one to reuse.
        m_cursor = m_doc.rootFrame()->lastCursorPosition();
        m_reuse = true;
    }
    void inlineText(QTextCursor &cursor, const QString &text, const QTextCharFormat &style);
    void codeBlock(const QString &text);
    void tableRow(const QStringList &cells);

    QTextDocument &m_doc;
    QTextCursor m_cursor;
    MeetInk m_ink;
    QString m_mono;
    // True while the cursor stands in an empty block that nothing has claimed. startBlock then
    // formats that block, as inserting another would leave a blank line.
    bool m_reuse = true;
};

void MeetWriter::inlineText(QTextCursor &cursor, const QString &text, const QTextCharFormat &style)
{
    for (const MeetRun &run : meetInlineRuns(text)) {
        QTextCharFormat format = style;
        switch (run.kind) {
        case MeetRun::Kind::Plain:
            break;
        case MeetRun::Kind::Bold:
            format.setFontWeight(QFont::Bold);
            break;
        case MeetRun::Kind::Italic:
            format.setFontItalic(true);
            break;
        case MeetRun::Kind::Code:
            format.setFontFamilies(QStringList{m_mono});
            format.setBackground(m_ink.codeBack);
            break;
        case MeetRun::Kind::Link:
            format.setForeground(m_ink.link);
            format.setFontUnderline(true);
            break;
        }
        cursor.insertText(run.text, format);
    }
}

void MeetWriter::codeBlock(const QString &text)
{
    QTextFrameFormat frame;
    frame.setBackground(m_ink.codeBack);
    frame.setPadding(12);
    frame.setTopMargin(6);
    frame.setBottomMargin(6);
    frame.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    m_cursor.insertFrame(frame);
    QTextCharFormat mono = base(12.5);
    mono.setFontFamilies(QStringList{m_mono});
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A new frame already contains one block, so breaks go only between lines: "a\nb" needs a
        // single insertBlock.
        if (i > 0)
            m_cursor.insertBlock(QTextBlockFormat(), mono);
        m_cursor.insertText(lines[i], mono);
    }
    afterFrame();
}

// Each row is a separate one-row table. Equal percentages make rows with the same number of cells
// line up; three cells get about 33.3 % each.
void MeetWriter::tableRow(const QStringList &cells)
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setTopMargin(2);
    format.setBottomMargin(2);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    for (qsizetype i = 0; i < cells.size(); ++i)
        widths << QTextLength(QTextLength::PercentageLength, 100.0 / cells.size());
    format.setColumnWidthConstraints(widths);
    QTextTable *table = m_cursor.insertTable(1, int(cells.size()), format);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QTextCursor cell = table->cellAt(0, int(i)).firstCursorPosition();
        inlineText(cell, cells[i], base(13));
    }
    afterFrame();
}

void MeetWriter::write(const MeetBlock &block)
{
    switch (block.kind) {
    case MeetBlock::Kind::Code:
        // The empty block left by an earlier frame stays in front of the new one, so its margins
        // are set to zero to keep the two close.
        if (m_reuse && !m_doc.isEmpty())
            m_cursor.setBlockFormat(blockFormat(0, 0));
        codeBlock(block.text);
        return;
    case MeetBlock::Kind::Gap: {
        QTextBlockFormat gap;
        gap.setLineHeight(6, QTextBlockFormat::FixedHeight);
        startBlock(gap, base());
        return;
    }
    case MeetBlock::Kind::Heading: {
        const qreal size = block.level == 1 ? 22 : block.level == 2 ? 16.5 : 15;
        QTextCharFormat style = base(size);
        style.setFontWeight(block.level == 2 ? QFont::Bold : QFont::DemiBold);
        startBlock(blockFormat(block.level <= 2 ? 14 : 8, 4), style);
        inlineText(m_cursor, block.text, style);
        return;
    }
    case MeetBlock::Kind::Rule: {
        QTextBlockFormat format = blockFormat(8, 8);
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, 100));
        startBlock(format, base());
        return;
    }
    case MeetBlock::Kind::ListItem: {
        // box is the room for the marker. The negative indent pulls the first line back by that
        // much, so wrapped lines align with the text: a numbered item at level 2 has margin 32 + 4
        // + 24 = 60 and its marker starts at 36.
        const qreal box = block.marker.isEmpty() && block.check < 0 ? 16 : 24;
        QTextBlockFormat format = blockFormat(2, 2);
        format.setLeftMargin(16 * block.level + 4 + box);
        format.setTextIndent(-box);
        startBlock(format, base());
        if (block.check >= 0) {
            QTextCharFormat icon = base(16);
            icon.setFontFamilies(QStringList{core::VeltoTheme::iconFamily()});
            icon.setForeground(m_ink.secondary);
            m_cursor.insertText(block.check ? u"check_box"_s : u"check_box_outline_blank"_s, icon);
        } else {
            QTextCharFormat marker = base();
            marker.setForeground(m_ink.marker);
            marker.setFontWeight(QFont::Bold);
            m_cursor.insertText(block.marker.isEmpty() ? u"•"_s : block.marker, marker);
        }
        m_cursor.insertText(u"  "_s, base());
        inlineText(m_cursor, block.text, base());
        return;
    }
    case MeetBlock::Kind::Quote: {
        QTextBlockFormat format = blockFormat(8, 8);
        format.setLeftMargin(15);
        format.setRightMargin(8);
        QTextCharFormat style = base();
        style.setForeground(m_ink.secondary);
        startBlock(format, style);
        // The bar on the left: a thick leading rule in the quote colour.
        QTextCharFormat bar = base();
        // The en space has no visible glyph of its own, so what shows is its background.
        bar.setBackground(m_ink.quoteBar);
        m_cursor.insertText(u"\u2002"_s, bar);
        m_cursor.insertText(u"  "_s, style);
        inlineText(m_cursor, block.text, style);
        return;
    }
    case MeetBlock::Kind::Table:
        if (m_reuse && !m_doc.isEmpty())
            m_cursor.setBlockFormat(blockFormat(0, 0));
        tableRow(block.cells);
        return;
    case MeetBlock::Kind::Paragraph:
        startBlock(blockFormat(2, 2), base());
        inlineText(m_cursor, block.text, base());
        return;
    }
}

} // namespace

void renderMeetMarkdown(QTextDocument &document, const QString &source, bool dark)
{
    // Leaves the empty document that MeetWriter needs, so each call replaces the earlier content.
    document.clear();
    MeetWriter writer(document, dark);
    for (const MeetBlock &block : parseMeetMarkdown(source))
        writer.write(block);
}

void MeetText::render(QQuickTextDocument *document, const QString &source)
{
    // The colours are written into the formats, so a later change of mode shows only after another
    // call.
    if (document && document->textDocument())
        renderMeetMarkdown(*document->textDocument(), source, core::VeltoColors::isDark());
}

} // namespace velto::meet

#include <QClipboard>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

namespace velto::meet {

core::Json meetJsonOf(const QVariant &value)
{
    core::Json record = core::fromVariant(value);
    // Null, numbers, strings and booleans become an empty object, so callers get an object or an
    // array whatever QML passed.
    return record.is_structured() ? record : core::Json::object();
}

void meetCopy(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace velto::meet
