/*
 * Turns an answer's light markdown into formatted text in a QTextDocument, in two stages.
 * driveAiBlocks() cuts the text into lines and classifies each, with driveAiRuns() splitting a
 * line into styled pieces; appendDriveAiBlocks() then writes a range of these blocks with explicit
 * block and character formats. renderDriveAi() does both at once. DriveAiWriter spreads the second
 * stage over two parts: write() puts in the first, and the window's next swapped frame starts a
 * timer that has writeNext() add the rest. m_next marks how many blocks are already written and
 * must agree with the document's content.
 */
#include "features/drive/drive_ai_markdown.h"

#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

namespace {

const QRegularExpression &aiHeadingPattern()
{
    // Whitespace after the marks is required and the line must start with them: "## Judul" is a
    // heading, while "#tag", "##### x" and an indented "# x" stay paragraphs.
    static const QRegularExpression re(uR"(^(#{1,4})\s+(.*)$)"_s);
    return re;
}

const QRegularExpression &aiBulletPattern()
{
    // The required whitespace after the marker keeps a line such as "**penting** ..." from being
    // taken for a bullet. Leading whitespace is matched but dropped, so nested items end up on one
    // level.
    static const QRegularExpression re(uR"(^\s*[-*•]\s+(.*)$)"_s);
    return re;
}

const QRegularExpression &aiNumberPattern()
{
    // Takes "3." and "3)" alike. "1.5 juta" doesn't match because no whitespace follows the dot.
    static const QRegularExpression re(uR"(^\s*(\d+)[.)]\s+(.*)$)"_s);
    return re;
}

// Line height of the body text, as a percentage of the font's.
constexpr qreal kDriveAiLineHeight = 150;

void writeDriveAiRuns(QTextCursor &cursor, const std::vector<DriveAiRun> &runs,
                      const QTextCharFormat &base, const DriveAiLook &look)
{
    for (const DriveAiRun &r : runs) {
        // Starts from a fresh copy of base for each run, so one run's style doesn't leak into the
        // next.
        QTextCharFormat format = base;
        switch (r.style) {
        case DriveAiRun::Style::Plain:
            break;
        case DriveAiRun::Style::Bold:
            format.setFontWeight(700);
            break;
        case DriveAiRun::Style::Italic:
            format.setFontItalic(true);
            break;
        case DriveAiRun::Style::Code:
            // Weight and size replace those of base, so code inside a heading is drawn at the code
            // size rather than the heading's. A look of 14 pixels gives 13, which is also the
            // fallback when the size is zero or less.
            format.setFontWeight(600);
            format.setProperty(QTextFormat::FontPixelSize,
                               look.fontSize > 0 ? look.fontSize - 1 : 13);
            format.setBackground(look.codeGround);
            break;
        }
        cursor.insertText(r.text, format);
    }
}

QTextBlockFormat driveAiBlockFormat(const DriveAiBlock &b)
{
    QTextBlockFormat format;
    switch (b.kind) {
    case DriveAiBlock::Kind::Gap:
        format.setLineHeight(6, QTextBlockFormat::FixedHeight);
        break;
    case DriveAiBlock::Kind::Heading:
        format.setTopMargin(6);
        format.setBottomMargin(2);
        break;
    case DriveAiBlock::Kind::Paragraph:
        format.setLineHeight(kDriveAiLineHeight, QTextBlockFormat::ProportionalHeight);
        break;
    case DriveAiBlock::Kind::Item:
        // A hanging indent: the marker stands in the indent, wrapped lines align with the text.
        format.setLeftMargin(24);
        // The first line starts at 24 - 20 = 4 and wrapped lines at 24.
        format.setTextIndent(-20);
        format.setBottomMargin(2);
        format.setLineHeight(kDriveAiLineHeight, QTextBlockFormat::ProportionalHeight);
        break;
    }
    return format;
}

} // namespace

std::vector<DriveAiRun> driveAiRuns(const QString &line)
{
    // The order of the alternatives matters: bold is tried before italics, so "**a**" isn't read
    // as single stars. The quantifiers for stars are lazy and stop at the nearest closing mark. An
    // opening mark without a closing one matches nothing and stays in the plain text.
    static const QRegularExpression re(uR"(\*\*(.+?)\*\*|`([^`]+)`|\*(.+?)\*)"_s);
    std::vector<DriveAiRun> runs;
    qsizetype at = 0;
    auto it = re.globalMatch(line);
    while (it.hasNext()) {
        // For "a **b** `c`" this yields Plain "a ", Bold "b", Plain " ", Code "c", with `at`
        // moving from 0 to 7 to 11. Captured text isn't scanned again, so marks inside a run show
        // as typed.
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > at)
            runs.push_back({DriveAiRun::Style::Plain, line.mid(at, m.capturedStart() - at)});
        // capturedStart() is -1 for a group that took no part in the match, which tells the three
        // alternatives apart.
        if (m.capturedStart(1) >= 0)
            runs.push_back({DriveAiRun::Style::Bold, m.captured(1)});
        else if (m.capturedStart(2) >= 0)
            runs.push_back({DriveAiRun::Style::Code, m.captured(2)});
        else
            runs.push_back({DriveAiRun::Style::Italic, m.captured(3)});
        at = m.capturedEnd();
    }
    if (at < line.size())
        runs.push_back({DriveAiRun::Style::Plain, line.mid(at)});
    return runs;
}

std::vector<DriveAiBlock> driveAiBlocks(const QString &text)
{
    std::vector<DriveAiBlock> blocks;
    // Trimming the whole answer first means that blank lines at either end make no gaps, and an
    // answer of nothing but whitespace gives no blocks.
    const QString whole = text.trimmed();
    if (whole.isEmpty())
        return blocks;
    for (QString line : whole.split(u'\n')) {
        // Also removes the carriage return of a CRLF line end. Leading whitespace stays, because a
        // paragraph shows it. A lone "#" or "-" followed by blanks loses them here and becomes a
        // paragraph.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.trimmed().isEmpty()) {
            blocks.push_back({DriveAiBlock::Kind::Gap, 0, {}, {}});
            continue;
        }
        if (const auto h = aiHeadingPattern().match(line); h.hasMatch()) {
            blocks.push_back({DriveAiBlock::Kind::Heading,
                              static_cast<int>(h.capturedLength(1)),
                              {},
                              driveAiRuns(h.captured(2))});
        } else if (const auto b = aiBulletPattern().match(line); b.hasMatch()) {
            blocks.push_back({DriveAiBlock::Kind::Item, 0, u"•"_s, driveAiRuns(b.captured(1))});
        } else if (const auto n = aiNumberPattern().match(line); n.hasMatch()) {
            // Keeps the number as written and doesn't count anew, but puts a dot after it: "3)
            // teks" gets the marker "3.".
            blocks.push_back(
                {DriveAiBlock::Kind::Item, 0, n.captured(1) + u'.', driveAiRuns(n.captured(2))});
        } else {
            blocks.push_back({DriveAiBlock::Kind::Paragraph, 0, {}, driveAiRuns(line)});
        }
    }
    return blocks;
}

void appendDriveAiBlocks(QTextDocument &document, const std::vector<DriveAiBlock> &blocks,
                         size_t from, size_t to, const DriveAiLook &look)
{
    if (from == 0) {
        document.setUndoRedoEnabled(false);
        document.clear();
    }
    // Appends at the end, so a call with `from` above 0 relies on the blocks before it having been
    // written already, in order.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // Groups the insertions into one edit, so the document is laid out for the whole range instead
    // of after each insertion.
    cursor.beginEditBlock();
    for (size_t i = from; i < std::min(to, blocks.size()); ++i) {
        const DriveAiBlock &b = blocks[i];
        const QTextBlockFormat format = driveAiBlockFormat(b);
        // A cleared document still holds one empty block. Block 0 takes that one over; inserting
        // another would leave an empty line on top.
        if (i == 0)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        // Paragraphs leave the size unset and so use the document's default font.
        QTextCharFormat base;
        switch (b.kind) {
        case DriveAiBlock::Kind::Gap: {
            QTextCharFormat small;
            small.setProperty(QTextFormat::FontPixelSize, 6);
            cursor.insertText(u"\u00a0"_s, small);
            break;
        }
        case DriveAiBlock::Kind::Heading:
            // Whole pixels only: 16.5 is drawn at 17.
            base.setFontWeight(700);
            base.setProperty(QTextFormat::FontPixelSize, b.level <= 2 ? 17 : 15);
            writeDriveAiRuns(cursor, b.runs, base, look);
            break;
        case DriveAiBlock::Kind::Paragraph:
            writeDriveAiRuns(cursor, b.runs, base, look);
            break;
        case DriveAiBlock::Kind::Item: {
            QTextCharFormat marker;
            marker.setFontWeight(700);
            marker.setForeground(look.accent);
            cursor.insertText(b.marker, marker);
            cursor.insertText(u"\u00a0\u00a0"_s, base);
            writeDriveAiRuns(cursor, b.runs, base, look);
            break;
        }
        }
    }
    cursor.endEditBlock();
}

void renderDriveAi(QTextDocument &document, const QString &text, const DriveAiLook &look)
{
    const std::vector<DriveAiBlock> blocks = driveAiBlocks(text);
    appendDriveAiBlocks(document, blocks, 0, blocks.size(), look);
}

DriveAiWriter::DriveAiWriter(QObject *parent) : QObject(parent)
{
    // Fires once per start, on the next turn of the event loop.
    m_rest.setSingleShot(true);
    m_rest.setInterval(0);
    connect(&m_rest, &QTimer::timeout, this, &DriveAiWriter::writeNext);
}

void DriveAiWriter::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

QTextDocument *DriveAiWriter::document() const
{
    // Looked up anew on each call, since the view may have changed or been destroyed. Null when
    // there is no view or it has no such property.
    const auto *text =
        m_view ? m_view->property("textDocument").value<QQuickTextDocument *>() : nullptr;
    return text ? text->textDocument() : nullptr;
}

void DriveAiWriter::write(const QString &text, const QColor &accent, const QColor &codeGround,
                          qreal fontSize)
{
    // The pending rest of the previous answer must be cancelled first, or its timer would fire
    // into the new one.
    disconnect(m_frames);
    m_rest.stop();
    // Taken before m_blocks and m_next change, as complete() is computed from them.
    const bool wasComplete = complete();
    m_blocks = driveAiBlocks(text);
    m_look = {accent, codeGround, fontSize};
    m_next = 0;
    // Needed for an empty answer: it has no blocks, counts as complete at once, and writeNext()
    // returns before anything would clear the old text.
    if (QTextDocument *doc = document()) {
        doc->setUndoRedoEnabled(false);
        doc->clear();
    }
    writeNext();
    if (!complete() && m_view && m_view->window()) {
        // The rest once the beginning is on screen. In one go: every further part would make
        // the whole document's nodes be gone through again.
        m_frames = connect(
            m_view->window(), &QQuickWindow::frameSwapped, this,
            [this] {
                disconnect(m_frames);
                m_rest.start();
            },
            Qt::QueuedConnection);
    }
    if (wasComplete != complete())
        Q_EMIT completeChanged();
}

void DriveAiWriter::writeNext()
{
    QTextDocument *doc = document();
    if (!doc || complete()) {
        disconnect(m_frames);
        return;
    }
    // Without a window to pace the parts, everything at once.
    const bool first = m_next == 0 && m_view && m_view->window();
    size_t to = m_next;
    qsizetype chars = 0;
    // Takes whole blocks until the limit is reached, so the first part may run over it: with
    // blocks of 2500 characters it stops after three, at 7500. The second call isn't `first` any
    // more and takes all that remain.
    while (to < m_blocks.size() && (!first || chars < kFirstPart)) {
        for (const DriveAiRun &r : m_blocks[to].runs)
            chars += r.text.size();
        ++to;
    }
    appendDriveAiBlocks(*doc, m_blocks, m_next, to, m_look);
    // Moved on only after the blocks are in the document, since complete() reads it.
    m_next = to;
    if (complete()) {
        disconnect(m_frames);
        Q_EMIT completeChanged();
    }
}

} // namespace velto::drive

#include "moc_drive_ai_markdown.cpp"
