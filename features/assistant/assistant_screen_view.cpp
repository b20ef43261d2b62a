/*
 * Turns the desk's members into the maps and lists that the QML page reads. The view property
 * calls view(), which builds a fresh QVariantMap on each read and gathers the mode label,
 * suggestions, transcript lines and sheets from the other methods. These methods are const and
 * store nothing, so the page sees a new value only after changed() has been emitted. The string
 * keys are the contract with the page: a key renamed here must be renamed in the QML too.
 */
#include "features/assistant/assistant_screen_state.h"

#include "core/features/feature_registry.h"
#include "features/ai/ai_cards.h"
#include "features/ai/ai_markdown.h"
#include "features/ai/ai_message_model.h"
#include "features/assistant/avatar/avatar_look.h"
#include "features/assistant/speech_queue.h"
#include "features/assistant/voice_input.h"

#include <QColor>
#include <QTextDocumentFragment>

using namespace Qt::Literals::StringLiterals;

namespace velto::assistant {

namespace {

// The caption bubble holds one short plain line: the answer's text as it reads, without the
// marks of its formatting ("**", "_", "`", link brackets), one line per block.
QString captionText(const QString &caption)
{
    if (caption.isEmpty())
        return caption;
    QStringList lines;
    const auto plain = [](const QString &html) {
        return QTextDocumentFragment::fromHtml(html).toPlainText();
    };
    // Each block adds one entry and a rule adds none, so a bold "Halo", a rule and a bullet "satu"
    // become "Halo" and "• satu" on two lines. Code is taken as it stands, because the other kinds
    // go through an HTML fragment to lose their tags and entities.
    for (const ai::MarkdownBlock &block : ai::markdownBlocks(caption)) {
        switch (block.kind) {
        case ai::MarkdownBlock::Kind::Rule:
            break;
        case ai::MarkdownBlock::Kind::Code:
            lines << block.code;
            break;
        // Only the header cells reach the caption, joined into one line; the table's body rows are
        // left out.
        case ai::MarkdownBlock::Kind::Table: {
            QStringList cells;
            for (const QString &cell : block.header)
                cells << plain(cell);
            lines << cells.join(u" · "_s);
            break;
        }
        case ai::MarkdownBlock::Kind::Bullet:
        case ai::MarkdownBlock::Kind::Task:
            lines << u"• "_s + plain(block.html);
            break;
        case ai::MarkdownBlock::Kind::Numbered:
            lines << block.marker + u' ' + plain(block.html);
            break;
        default:
            lines << plain(block.html);
        }
    }
    return lines.join(u'\n');
}

} // namespace

// Gathers the flags into one DeskModeInput and leaves the choice between them to deskModeLabel().
// Speaking is asked from the speech queue at this moment, since the desk keeps no flag of its own
// for it.
QString AssistantScreenState::modeLabel() const
{
    DeskModeInput in;
    in.listening = m_listening;
    in.ptt = m_ptt;
    in.stepLabel = m_stepLabel;
    in.finalizing = m_finalizing;
    in.busy = m_busy;
    in.speaking = m_speech->speaking();
    in.handsFree = m_handsFree;
    return deskModeLabel(in);
}

// The character's suggestions from info() win as a whole. The built-in ones of its look are used
// only when info() gives null or its list is empty; the two are never mixed.
QVariantList AssistantScreenState::suggestionList() const
{
    const AssistantCharacterInfo *facts = info(m_active);
    QVariantList out;
    if (facts && !facts->suggestions.isEmpty()) {
        for (const QString &s : facts->suggestions)
            out.append(s);
        return out;
    }
    for (const QStringView s : lookFor(m_active).suggestions)
        out.append(s.toString());
    return out;
}

// Colours and name follow the line's own character, not m_active, so earlier answers keep their
// look after another character takes the desk. Markdown blocks are built for answers only; the
// user's line carries just its text. A missing error or heard text becomes an empty string.
QVariantMap AssistantScreenState::lineMap(const DeskLine &line) const
{
    const AvatarLook &look = lookFor(line.character);
    QVariantList approvals;
    for (const ai::AiApproval &a : line.approvals)
        approvals.append(ai::approvalCard(a));
    return {{u"mine"_s, line.mine},
            {u"name"_s, line.mine ? u"Anda"_s : look.name.toString()},
            {u"accent"_s, QColor(look.accent)},
            {u"ink"_s, assistantAccentInk(QColor(look.accent), m_dark)},
            {u"onAccent"_s, assistantOnAccent(QColor(look.accent))},
            {u"initial"_s, look.name.left(1).toString()},
            {u"text"_s, line.text},
            {u"blocks"_s, line.mine ? QVariantList() : ai::blocksFor(line.text, m_dark)},
            {u"streaming"_s, line.streaming},
            {u"error"_s, line.error.value_or(QString())},
            {u"heard"_s, line.heard.value_or(QString())},
            {u"files"_s, ai::fileRows(line.files)},
            {u"approvals"_s, approvals}};
}

// The "dest" and "heard" keys exist only while there is something to show, so the page must cope
// with their absence. All other keys are set on each call.
QVariantMap AssistantScreenState::view() const
{
    const AvatarLook &look = lookFor(m_active);
    const QColor accent(look.accent);
    // The caption may belong to someone other than the active character, so its name and colours
    // come from this look and the rest of the page from the active one.
    const AvatarLook &speaker = lookFor(m_captionBy.value_or(m_active));
    QVariantMap v;
    v[u"loading"_s] = !m_deskInfo && !m_loadError;
    v[u"loadError"_s] = m_loadError.value_or(QString());
    v[u"name"_s] = look.name.toString();
    v[u"role"_s] = look.role.toString();
    v[u"initial"_s] = look.name.left(1).toString();
    v[u"accent"_s] = accent;
    v[u"accentInk"_s] = assistantAccentInk(accent, m_dark);
    v[u"onAccent"_s] = assistantOnAccent(accent);
    v[u"modeLabel"_s] = modeLabel();
    v[u"speaking"_s] = m_speech->speaking();
    v[u"busy"_s] = m_busy;
    v[u"listening"_s] = m_listening;
    v[u"ptt"_s] = m_ptt;
    v[u"handsFree"_s] = m_handsFree;
    v[u"finalizing"_s] = m_finalizing;
    v[u"showCaption"_s] = !m_loadError && m_prefs.captions && !m_caption.isEmpty();
    v[u"caption"_s] = captionText(m_caption);
    v[u"captionName"_s] = speaker.name.toString();
    v[u"captionAccent"_s] = QColor(speaker.accent);
    v[u"captionInk"_s] = assistantAccentInk(QColor(speaker.accent), m_dark);
    v[u"showTiming"_s] = m_prefs.debugTiming && m_timing.has_value();
    v[u"timingText"_s] = m_timing ? m_timing->lines().join(u'\n') : QString();
    if (m_dest) {
        QString status;
        if (m_awaitingConfirm) {
            // The seconds appear only while the timer really runs: 3 with an active timer gives
            // "Dibuka dalam 3…", while 0 or a stopped timer gives the request to confirm.
            status = m_countdown >= 1 && m_autoOpenTimer->isActive()
                         ? u"Dibuka dalam "_s + QString::number(m_countdown) + u"…"_s
                         : u"Ucapkan \"ya\" atau ketuk Buka"_s;
        }
        v[u"dest"_s] = QVariantMap{{u"label"_s, m_dest->label},
                                   {u"reason"_s, m_dest->reason.value_or(QString())},
                                   {u"icon"_s, destinationIcon(m_dest->icon)},
                                   {u"route"_s, m_dest->route},
                                   {u"status"_s, status}};
    }
    QVariantList choices;
    for (const Choice &c : m_choices)
        choices.append(c.label);
    v[u"choices"_s] = choices;
    QVariantList quick;
    // Quick destinations give way to pending choices.
    if (m_deskInfo && m_choices.empty()) {
        for (std::size_t i = 0; i < m_deskInfo->quick.size(); ++i) {
            const DeskDestination &d = m_deskInfo->quick[i];
            // Unknown paths are skipped, but the index stays the position in the full list: if the
            // second of three is unknown, the rows carry 0 and 2.
            if (core::FeatureRegistry::isKnownPath(d.path()))
                quick.append(QVariantMap{{u"index"_s, int(i)},
                                         {u"label"_s, d.label},
                                         {u"icon"_s, destinationIcon(d.icon)}});
        }
    }
    v[u"quick"_s] = quick;
    // One line from the user is enough to end the suggestions for this transcript.
    const bool askedYet =
        std::any_of(m_lines.begin(), m_lines.end(), [](const auto &l) { return l->mine; });
    v[u"suggestions"_s] = !m_busy && !askedYet ? suggestionList() : QVariantList();
    if (m_lastVoiceLine && !m_listening) {
        v[u"heard"_s] = QVariantMap{{u"text"_s, m_lastVoiceLine->text},
                                    {u"alternatives"_s, m_lastVoiceLine->alternatives}};
    }
    QVariantList lines;
    for (const auto &l : m_lines)
        lines.append(lineMap(*l));
    v[u"lines"_s] = lines;
    // While listening, the words heard so far replace the placeholder as soon as there are any.
    v[u"hint"_s] =
        m_listening && !m_voice->heard().isEmpty() ? m_voice->heard() : u"Ketik keperluan Anda…"_s;
    v[u"micLabel"_s] = m_handsFree ? u"Mode bebas genggam aktif. Ketuk untuk mematikan"_s
                                   : u"Tahan untuk bicara, ketuk untuk mode bebas genggam"_s;
    // The desk's own colours: the lobby's paper, the hot and cool microphone, the name pill.
    v[u"pageColor"_s] = m_dark ? QColor(0x1B, 0x15, 0x0F) : QColor(0xF4, 0xEC, 0xDF);
    v[u"micHotTop"_s] = QColor(0xFF, 0x45, 0x1A);
    v[u"micHotBottom"_s] = QColor(0xC4, 0x3A, 0x13);
    v[u"micCoolTop"_s] = QColor(0xF1, 0xD7, 0xA8);
    v[u"micCoolBottom"_s] = QColor(0xC9, 0x9A, 0x5F);
    v[u"micInk"_s] = m_listening ? QColor(Qt::white) : QColor(0x14, 0x14, 0x14);
    v[u"chipFill"_s] = QColor(0x14, 0x14, 0x14, 214);
    v[u"chipInk"_s] = QColor(0xF5, 0xF3, 0xEF);
    v[u"chipLine"_s] = m_dark ? QColor(255, 255, 255, 31) : QColor(0, 0, 0, 0);
    v[u"autoFill"_s] = QColor(0x1F, 0x8A, 0x5B);
    v[u"halo"_s] = QColor(accent.red(), accent.green(), accent.blue(), 71);
    v[u"overlayFill"_s] = QColor(0, 0, 0, 184);
    // setAlphaF() changes the colour in place and returns nothing, hence the lambda working on a
    // copy; the shared accent stays opaque.
    v[u"captionBorder"_s] = [&] {
        QColor c(speaker.accent);
        c.setAlphaF(m_dark ? 0.55 : 0.35);
        return c;
    }();
    v[u"choiceEdge"_s] = [&] {
        QColor c = accent;
        c.setAlphaF(0.6);
        return c;
    }();
    v[u"destTint"_s] = [&] {
        QColor c = accent;
        c.setAlphaF(0.14);
        return c;
    }();
    v[u"sheets"_s] = sheetsView();
    return v;
}

} // namespace velto::assistant
