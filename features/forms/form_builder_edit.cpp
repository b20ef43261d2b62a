// The builder's canvas and question editor: every edit changes the one form in place and reports
// through touched(), which schedules the whole-body save.
#include "features/forms/form_builder_state.h"

#include "features/forms/form_logic.h"
#include "features/forms/forms_api.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::forms {

namespace {

// Stands in for an option id in a question's logic: the jump of the "Lainnya" answer is stored
// under this key, so it is read and removed like the jump of a real option.
const QString kOtherAnswer = u"__other__"_s;

QVariantList optionsOf(const QList<FOption> &list)
{
    QVariantList out;
    for (const FOption &o : list)
        out.append(QVariantMap{{u"id"_s, o.id}, {u"label"_s, o.label}});
    return out;
}

// A missing bound becomes an empty field, which keeps it apart from a bound of 0.
QString numberText(const std::optional<double> &value)
{
    if (!value)
        return {};
    return boundText(*value);
}

// Holds the values as int variants, the same type that indexIn in editorOf searches for.
QVariantList offered(std::initializer_list<int> values)
{
    QVariantList out;
    for (const int v : values)
        out.append(v);
    return out;
}

} // namespace

// Returns a pointer into the live form, so callers edit the question in place. It holds only until
// the sections or questions are next added, removed or moved, so look it up again for each edit.
// Null means there is no form or no such id.
FQuestion *FormBuilderState::question(const QString &id)
{
    if (!m_form)
        return nullptr;
    for (FSection &s : m_form->schema.sections)
        for (FQuestion &q : s.questions)
            if (q.id == id)
                return &q;
    return nullptr;
}

int FormBuilderState::sectionOf(const QString &id) const
{
    if (!m_form)
        return -1;
    for (int i = 0; i < m_form->schema.sections.size(); ++i)
        for (const FQuestion &q : m_form->schema.sections[i].questions)
            if (q.id == id)
                return i;
    return -1;
}

// Lists where an answer or a section may lead. With withNone the first entry has an empty key,
// which makes index 0 mean "no jump" in editorOf and an empty target mean the same in setJump.
QVariantList FormBuilderState::targetsView(const FSchema &schema, int section, bool withNone)
{
    QVariantList out;
    if (withNone)
        out.append(QVariantMap{{u"key"_s, QString()}, {u"label"_s, u"Tanpa lompatan"_s}});
    for (const auto &[key, label] : logicTargets(schema, section))
        out.append(QVariantMap{{u"key"_s, key}, {u"label"_s, label}});
    return out;
}

// Condenses a question into its canvas card. The detail line depends on the type: the option
// labels, a range such as "Skala 1–5", a grid size such as "3 baris × 4 kolom", the file limits,
// or otherwise the description.
QVariantMap FormBuilderState::summaryOf(const FQuestion &q)
{
    QString title = q.title;
    const bool untitled = title.isEmpty();
    // The placeholder only goes to the card; the question's own title stays empty, and untitled
    // lets the view tell the two apart.
    if (untitled)
        title = q.type == QType::Statement ? u"Teks keterangan"_s : u"Pertanyaan tanpa judul"_s;
    QString detail;
    switch (q.type) {
    case QType::MultipleChoice:
    case QType::Checkboxes:
    case QType::Dropdown: {
        QStringList labels;
        for (const FOption &o : q.options)
            labels.append(o.label);
        // A dropdown has no free answer, so the flag is ignored for it here as it is in editorOf.
        if (q.allowOther && q.type != QType::Dropdown)
            labels.append(u"Lainnya"_s);
        detail = labels.join(u" · "_s);
        break;
    }
    case QType::LinearScale:
        detail = u"Skala "_s + QString::number(q.scaleMin) + u"–"_s + QString::number(q.scaleMax);
        break;
    case QType::Rating:
        detail = QString::number(q.ratingMax) + u" bintang"_s;
        break;
    case QType::Grid:
        detail = QString::number(q.rows.size()) + u" baris × "_s +
                 QString::number(q.columns.size()) + u" kolom"_s;
        break;
    case QType::FileUpload:
        detail = u"Maks "_s + QString::number(q.maxFiles) + u" berkas · "_s +
                 QString::number(q.maxSizeMb) + u" MB"_s;
        break;
    default:
        detail = q.description;
    }
    // Only these two types can jump, since they have a single chosen answer that can decide the
    // next section.
    const bool jumps =
        (q.type == QType::MultipleChoice || q.type == QType::Dropdown) && !q.logic.empty();
    return {{u"id"_s, q.id},
            {u"icon"_s, QTypes::icon(q.type)},
            {u"title"_s, title},
            {u"untitled"_s, untitled},
            {u"required"_s, q.required && q.type != QType::Statement},
            {u"detail"_s, detail},
            {u"hasLogic"_s, jumps},
            {u"typeLabel"_s, QTypes::label(q.type)}};
}

// Fills the same keys for every question type, so the view can bind to them all and use flags such
// as choice, statement and jumps to pick what it shows. The limits behind canAddOption, canAddRow
// and canAddColumn (50, 30 and 15) are checked again in addOption and addItem, so change them
// together.
QVariantMap FormBuilderState::editorOf(const FQuestion &q, const FSchema &schema, int section)
{
    // Jumping needs somewhere to go: with one section jumps is false, and jumpHint is true for the
    // types that could jump.
    const bool jumps = (q.type == QType::MultipleChoice || q.type == QType::Dropdown) &&
                       schema.sections.size() >= 2;
    const QVariantList targets = targetsView(schema, section, true);
    // Translates a stored jump into a position in targets: 0 when the answer has none, otherwise
    // the entry with the same key.
    const auto jumpIndex = [&](const QString &key) {
        const std::optional<QString> t = q.logicFor(key);
        if (!t)
            return 0;
        // Starts at 1 because entry 0 is the "Tanpa lompatan" choice, which was handled above.
        for (int i = 1; i < targets.size(); ++i)
            if (targets[i].toMap()[u"key"_s].toString() == *t)
                return i;
        return -1; // an entry whose section is gone shows only "Lompat…"
    };
    QVariantList options;
    for (int i = 0; i < q.options.size(); ++i)
        options.append(QVariantMap{{u"id"_s, q.options[i].id},
                                   {u"label"_s, q.options[i].label},
                                   {u"hint"_s, u"Opsi "_s + QString::number(i + 1)},
                                   {u"jump"_s, jumpIndex(q.options[i].id)}});
    // Gives the position of a stored value in an offered list, or -1 when the value is not
    // offered. In fileCounts, 5 files give index 3 and 4 files give -1.
    const auto indexIn = [](const QVariantList &values, qint64 v) {
        return int(values.indexOf(QVariant(int(v))));
    };
    const QVariantList scaleMins = offered({0, 1});
    const QVariantList scaleMaxes = offered({2, 3, 4, 5, 6, 7, 8, 9, 10});
    const QVariantList stars = offered({3, 4, 5, 6, 7, 8, 9, 10});
    const QVariantList fileCounts = offered({1, 2, 3, 5, 10});
    const QVariantList sizes = offered({1, 5, 10, 25});
    // The key is what the question's accept list stores and toggleAccept receives; the label is
    // only for display.
    static const QList<std::pair<QString, QString>> kinds{{u"image"_s, u"Gambar"_s},
                                                          {u"pdf"_s, u"PDF"_s},
                                                          {u"document"_s, u"Dokumen"_s},
                                                          {u"spreadsheet"_s, u"Spreadsheet"_s},
                                                          {u"presentation"_s, u"Presentasi"_s},
                                                          {u"text"_s, u"Teks"_s},
                                                          {u"archive"_s, u"ZIP"_s}};
    QVariantList fileKinds;
    for (const auto &[key, label] : kinds)
        fileKinds.append(QVariantMap{
            {u"key"_s, key}, {u"label"_s, label}, {u"selected"_s, q.accept.contains(key)}});
    return {{u"id"_s, q.id},
            {u"type"_s, QTypes::name(q.type)},
            {u"typeLabel"_s, QTypes::label(q.type)},
            {u"icon"_s, QTypes::icon(q.type)},
            {u"title"_s, q.title},
            {u"titleLabel"_s, q.type == QType::Statement ? u"Judul teks"_s : u"Pertanyaan"_s},
            {u"description"_s, q.description},
            {u"image"_s, q.image ? FormsApi::assetUrl(FormsApi::segment(*q.image)) : QString()},
            {u"required"_s, q.required},
            {u"statement"_s, q.type == QType::Statement},
            {u"choice"_s, QTypes::isChoice(q.type)},
            {u"options"_s, options},
            {u"canRemoveOption"_s, q.options.size() > 1},
            {u"canAddOption"_s, q.options.size() < 50},
            {u"allowOther"_s, q.allowOther && q.type != QType::Dropdown},
            {u"canAddOther"_s, !q.allowOther && q.type != QType::Dropdown},
            {u"otherJump"_s, jumpIndex(kOtherAnswer)},
            {u"shuffle"_s, q.shuffle},
            {u"jumps"_s, jumps},
            {u"jumpHint"_s, (q.type == QType::MultipleChoice || q.type == QType::Dropdown) &&
                                schema.sections.size() < 2},
            {u"targets"_s, targets},
            {u"minLength"_s, q.minLength ? QString::number(*q.minLength) : QString()},
            {u"maxLength"_s, q.maxLength ? QString::number(*q.maxLength) : QString()},
            {u"min"_s, numberText(q.min)},
            {u"max"_s, numberText(q.max)},
            {u"integer"_s, q.integer},
            {u"scaleMins"_s, scaleMins},
            {u"scaleMaxes"_s, scaleMaxes},
            {u"scaleMinIndex"_s, indexIn(scaleMins, q.scaleMin)},
            {u"scaleMaxIndex"_s, indexIn(scaleMaxes, q.scaleMax)},
            {u"minLabelCaption"_s, u"Label "_s + QString::number(q.scaleMin) + u" (opsional)"_s},
            {u"maxLabelCaption"_s, u"Label "_s + QString::number(q.scaleMax) + u" (opsional)"_s},
            {u"minLabel"_s, q.minLabel},
            {u"maxLabel"_s, q.maxLabel},
            {u"stars"_s, stars},
            {u"ratingIndex"_s, indexIn(stars, q.ratingMax)},
            {u"rows"_s, optionsOf(q.rows)},
            {u"columns"_s, optionsOf(q.columns)},
            {u"canAddRow"_s, q.rows.size() < 30},
            {u"canAddColumn"_s, q.columns.size() < 15},
            {u"gridMulti"_s, q.gridMulti},
            {u"fileKinds"_s, fileKinds},
            {u"fileCounts"_s, fileCounts},
            {u"sizes"_s, sizes},
            {u"fileCountIndex"_s, indexIn(fileCounts, q.maxFiles)},
            {u"sizeIndex"_s, indexIn(sizes, q.maxSizeMb)}};
}

// Builds the canvas from the form on each call, one map per section with its question cards
// inside. Without a form the list is empty. refreshRows takes the cards out again and puts them
// into models of their own.
QVariantList FormBuilderState::sections() const
{
    QVariantList out;
    if (!m_form)
        return out;
    const FSchema &schema = m_form->schema;
    const int n = int(schema.sections.size());
    for (int i = 0; i < n; ++i) {
        const FSection &s = schema.sections[i];
        QVariantList questions;
        for (const FQuestion &q : s.questions) {
            QVariantMap v = summaryOf(q);
            // Selection belongs to the editor and not to the question, so it is added here and not
            // in summaryOf.
            v[u"selected"_s] = q.id == m_selected;
            questions.append(v);
        }
        const QVariantList targets = targetsView(schema, i, false);
        // Stays 0, the first target, when the section's next matches none of the keys.
        int nextIndex = 0;
        for (int t = 0; t < targets.size(); ++t)
            if (targets[t].toMap()[u"key"_s].toString() == s.next)
                nextIndex = t;
        out.append(QVariantMap{
            {u"index"_s, i},
            {u"id"_s, s.id},
            {u"title"_s, s.title},
            {u"description"_s, s.description},
            {u"image"_s, s.image ? FormsApi::assetUrl(FormsApi::segment(*s.image)) : QString()},
            {u"heading"_s,
             u"BAGIAN "_s + QString::number(i + 1) + u" DARI "_s + QString::number(n)},
            {u"addLabel"_s,
             n == 1 ? u"Tambah pertanyaan"_s : u"Pertanyaan di bagian "_s + QString::number(i + 1)},
            {u"afterLabel"_s, u"Setelah bagian "_s + QString::number(i + 1) + u":"_s},
            {u"targets"_s, targets},
            {u"nextIndex"_s, nextIndex},
            {u"questions"_s, questions}});
    }
    return out;
}

int FormBuilderState::questionCount() const
{
    int n = 0;
    if (m_form)
        for (const FSection &s : m_form->schema.sections)
            n += int(s.questions.size());
    return n;
}

// Updates the row models from sections() and keeps one question model per section id, so a section
// that stays or moves keeps the same model object. Models found are taken out of m_questionRows,
// which leaves only those of vanished sections at the end.
void FormBuilderState::refreshRows()
{
    QVariantList rows = sections();
    std::map<QString, std::unique_ptr<FormsRows>> kept;
    int offset = 0;
    for (QVariant &row : rows) {
        QVariantMap section = row.toMap();
        const QString id = section.value(u"id"_s).toString();
        auto it = m_questionRows.find(id);
        std::unique_ptr<FormsRows> questions;
        if (it != m_questionRows.end()) {
            questions = std::move(it->second);
            m_questionRows.erase(it);
        } else {
            questions = std::make_unique<FormsRows>();
        }
        // Taking the cards out keeps them from being stored twice, in the section row and in its
        // model.
        const QVariantList cards = section.take(u"questions"_s).toList();
        questions->setRows(cards);
        // The offset counts the questions in the sections before this one: sections of 3, 2 and 4
        // questions get 0, 3 and 5.
        section[u"offset"_s] = offset;
        offset += int(cards.size());
        // The row only carries a plain pointer; the unique_ptr in kept remains the owner.
        section[u"questionRows"_s] = QVariant::fromValue(static_cast<QObject *>(questions.get()));
        row = section;
        kept.emplace(id, std::move(questions));
    }
    // The section rows are replaced first, so they no longer point to the models that are let go
    // below.
    m_sectionRows.setRows(rows);
    // A section's rows outlive it until its cards are gone.
    for (auto &[id, questions] : m_questionRows)
        questions.release()->deleteLater();
    m_questionRows = std::move(kept);
}

// Returns an empty map when nothing is selected or the selected id is no longer in the form, so a
// stale selection closes the editor and does no harm to the lookup.
QVariantMap FormBuilderState::editor() const
{
    if (!m_form || m_selected.isEmpty())
        return {};
    const int section = sectionOf(m_selected);
    if (section < 0)
        return {};
    for (const FQuestion &q : m_form->schema.sections[section].questions)
        if (q.id == m_selected)
            return editorOf(q, m_form->schema, section);
    return {};
}

// The text setters pass false to touched so that typing does not redraw the canvas; edits that
// change its structure call touched without an argument.
void FormBuilderState::setTitle(const QString &text)
{
    if (!m_form)
        return;
    m_form->title = text;
    touched(false);
}

void FormBuilderState::setDescription(const QString &text)
{
    if (!m_form)
        return;
    m_form->description = text;
    touched(false);
}

void FormBuilderState::setSectionTitle(int section, const QString &text)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    m_form->schema.sections[section].title = text;
    touched(false);
}

void FormBuilderState::setSectionDescription(int section, const QString &text)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    m_form->schema.sections[section].description = text;
    touched(false);
}

// An empty key is stored as "next", the same value deleteSection falls back to, so a section's
// next is not left empty by this method.
void FormBuilderState::setSectionNext(int section, const QString &key)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    m_form->schema.sections[section].next = key.isEmpty() ? u"next"_s : key;
    touched();
}

void FormBuilderState::addSection()
{
    if (!m_form)
        return;
    FSection s;
    s.id = newLocalId(u"s"_s);
    // Counted before the append, so a form with two sections gets "Bagian 3".
    s.title = u"Bagian "_s + QString::number(m_form->schema.sections.size() + 1);
    m_form->schema.sections.append(std::move(s));
    touched();
}

void FormBuilderState::addQuestion(int section, const QString &typeName)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    FQuestion q = FQuestion::blank(QTypes::of(typeName));
    // The id has to be read before the question is moved into the list on the next line.
    m_selected = q.id;
    m_form->schema.sections[section].questions.append(std::move(q));
    touched();
}

// Removes a section but keeps its questions by appending them to the section before it, or to the
// following one when the first is removed. The last remaining section cannot be deleted.
void FormBuilderState::deleteSection(int section)
{
    if (!m_form || m_form->schema.sections.size() < 2 || section < 0 ||
        section >= m_form->schema.sections.size())
        return;
    QList<FSection> &sections = m_form->schema.sections;
    FSection removed = sections.takeAt(section);
    // The list is already shorter here: after removing section 2 this is section 1, and after
    // removing section 0 it is the former section 1, now at 0.
    FSection &into = sections[std::max(0, section - 1)];
    into.questions.append(removed.questions);
    // Runs after the questions have moved, so theirs are covered too. Links to the removed id
    // would lead nowhere: a section then continues with "next", and an answer loses its jump.
    for (FSection &s : sections) {
        if (s.next == removed.id)
            s.next = u"next"_s;
        for (FQuestion &q : s.questions)
            std::erase_if(q.logic, [&](const auto &e) { return e.second == removed.id; });
    }
    touched();
}

// Takes the question out and remembers it with its place, then announces it through
// questionDeleted. There is one slot, so a second deletion replaces the first and undoDelete
// brings back only the latest.
void FormBuilderState::deleteQuestion(int section, int index)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    QList<FQuestion> &questions = m_form->schema.sections[section].questions;
    if (index < 0 || index >= questions.size())
        return;
    FQuestion removed = questions.takeAt(index);
    // Compared before the question is moved into m_deleted, while its id is still readable.
    if (removed.id == m_selected)
        m_selected.clear();
    m_deleted = std::tuple(section, index, std::move(removed));
    touched();
    Q_EMIT questionDeleted();
}

void FormBuilderState::undoDelete()
{
    if (!m_form || !m_deleted)
        return;
    auto [section, index, q] = std::move(*m_deleted);
    // Emptied before the section check, so a deletion can be undone once, and a record whose
    // section number no longer exists is dropped.
    m_deleted.reset();
    if (section >= m_form->schema.sections.size())
        return;
    QList<FQuestion> &questions = m_form->schema.sections[section].questions;
    // The list may have become shorter since: a question deleted at index 5 goes to the end, index
    // 3, when three are left.
    questions.insert(std::clamp<qsizetype>(index, 0, questions.size()), std::move(q));
    touched();
}

// Moves a question within its section, or across the border when the target falls outside it. With
// delta -1 the first question becomes the last of the previous section; with delta 1 the last
// becomes the first of the next. At the very top and bottom of the form it stays where it is.
void FormBuilderState::moveQuestion(int section, int index, int delta)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    QList<FSection> &sections = m_form->schema.sections;
    QList<FQuestion> &questions = sections[section].questions;
    if (index < 0 || index >= questions.size())
        return;
    const int target = index + delta;
    if (target >= 0 && target < questions.size()) {
        questions.move(index, target);
    } else if (target < 0 && section > 0) {
        // Any target below 0 lands at the end of the previous section, however large the delta.
        sections[section - 1].questions.append(questions.takeAt(index));
    } else if (target >= questions.size() && section < sections.size() - 1) {
        sections[section + 1].questions.prepend(questions.takeAt(index));
    }
    touched();
}

void FormBuilderState::duplicateQuestion(int section, int index)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    QList<FQuestion> &questions = m_form->schema.sections[section].questions;
    if (index < 0 || index >= questions.size())
        return;
    FQuestion copy = questions[index].copy();
    // Selection goes to the copy, which is placed right after its original; its id is read before
    // the move.
    m_selected = copy.id;
    questions.insert(index + 1, std::move(copy));
    touched();
}

// Redraws without calling touched, because the selection is not part of the form and needs no
// save.
void FormBuilderState::select(const QString &questionId)
{
    m_selected = questionId;
    redraw();
}

void FormBuilderState::setQuestionText(const QString &id, const QString &field, const QString &text)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    if (field == u"title")
        q->title = text;
    else if (field == u"description")
        q->description = text;
    else if (field == u"minLabel")
        q->minLabel = text;
    else if (field == u"maxLabel")
        q->maxLabel = text;
    // Typing redraws nothing: the field keeps its cursor.
    touched(false);
}

// Changes the type in place and fills in only what the new type lacks. Options survive a detour:
// multiple choice to checkboxes and back keeps them, though the jumps are gone. Choosing the
// current type again does nothing.
void FormBuilderState::changeType(const QString &id, const QString &typeName)
{
    FQuestion *q = question(id);
    const QType type = QTypes::of(typeName);
    if (!q || q->type == type)
        return;
    q->type = type;
    // A choice question starts with two options, but options it already has are kept.
    if (QTypes::isChoice(type) && q->options.isEmpty())
        q->options = {{newLocalId(u"o"_s), u"Opsi 1"_s}, {newLocalId(u"o"_s), u"Opsi 2"_s}};
    // Only missing rows trigger the defaults, and the columns are then set along with them.
    if (type == QType::Grid && q->rows.isEmpty()) {
        q->rows = {{newLocalId(u"r"_s), u"Baris 1"_s}};
        q->columns = {{newLocalId(u"c"_s), u"Kolom 1"_s}, {newLocalId(u"c"_s), u"Kolom 2"_s}};
    }
    // Other types offer no jumps in the editor, so entries left behind could not be seen or
    // removed there.
    if (type != QType::MultipleChoice && type != QType::Dropdown)
        q->logic.clear();
    if (type == QType::Dropdown)
        q->allowOther = false;
    // A statement takes no answer, so it cannot be required; setFlag refuses the flag for the same
    // reason.
    if (type == QType::Statement)
        q->required = false;
    touched();
}

void FormBuilderState::setFlag(const QString &id, const QString &flag, bool on)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    if (flag == u"required")
        q->required = on && q->type != QType::Statement;
    else if (flag == u"integer")
        q->integer = on;
    else if (flag == u"gridMulti")
        q->gridMulti = on;
    else if (flag == u"shuffle")
        q->shuffle = on;
    touched();
}

void FormBuilderState::clearQuestionImage(const QString &id)
{
    if (FQuestion *q = question(id)) {
        q->image.reset();
        touched();
    }
}

// Finds the option by id and not by position, so a late edit still reaches the right one after a
// reorder. The label is cut to 200 characters, as in setItemLabel.
void FormBuilderState::setOptionLabel(const QString &id, const QString &optionId,
                                      const QString &text)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    for (FOption &o : q->options)
        if (o.id == optionId)
            o.label = text.left(200);
    touched(false);
}

void FormBuilderState::moveOptionUp(const QString &id, int index)
{
    FQuestion *q = question(id);
    if (!q || index < 1 || index >= q->options.size())
        return;
    // Jumps are stored by option id, so they follow the option and need no change here.
    q->options.swapItemsAt(index, index - 1);
    touched();
}

// Removes an option together with its jump, and keeps at least one, matching canRemoveOption in
// the editor.
void FormBuilderState::removeOption(const QString &id, int index)
{
    FQuestion *q = question(id);
    if (!q || q->options.size() < 2 || index < 0 || index >= q->options.size())
        return;
    // Must come before the removal: afterwards the same index would name the next option, or none.
    q->setLogic(q->options[index].id, std::nullopt);
    q->options.removeAt(index);
    touched();
}

void FormBuilderState::addOption(const QString &id)
{
    FQuestion *q = question(id);
    if (!q || q->options.size() >= 50)
        return;
    // The number is worked out before the append, so a question with two options gets "Opsi 3".
    q->options.append({newLocalId(u"o"_s), u"Opsi "_s + QString::number(q->options.size() + 1)});
    touched();
}

// Switches the free answer on or off. A dropdown refuses only switching it on, and switching it
// off also drops the jump stored under kOtherAnswer.
void FormBuilderState::setOther(const QString &id, bool on)
{
    FQuestion *q = question(id);
    if (!q || (on && q->type == QType::Dropdown))
        return;
    q->allowOther = on;
    if (!on)
        q->setLogic(kOtherAnswer, std::nullopt);
    touched();
}

void FormBuilderState::setJump(const QString &id, const QString &answerKey, const QString &target)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    // An empty target is the "Tanpa lompatan" entry and removes the jump, where any other key
    // replaces it.
    q->setLogic(answerKey, target.isEmpty() ? std::nullopt : std::optional(target));
    touched();
}

// Reads a typed limit, and clears it when the text is empty or not a number. Lengths are cut to
// whole numbers, while min and max keep their fraction: "2,5" gives a minLength of 2 but a min of
// 2.5.
void FormBuilderState::setLimit(const QString &id, const QString &field, const QString &text)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    const QString t = QString(text).replace(u',', u'.').trimmed();
    bool ok = false;
    const double value = t.toDouble(&ok);
    const std::optional<double> number =
        ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
    const auto whole = [&]() -> std::optional<qint64> {
        return number ? std::optional(qint64(std::trunc(*number))) : std::nullopt;
    };
    if (field == u"minLength")
        q->minLength = whole();
    else if (field == u"maxLength")
        q->maxLength = whole();
    else if (field == u"min")
        q->min = number;
    else if (field == u"max")
        q->max = number;
    touched(false);
}

// Expects the chosen value itself, not its position in the offered list: five files arrive as 5,
// although editorOf reports index 3. The value is stored as given.
void FormBuilderState::setChoice(const QString &id, const QString &field, int value)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    if (field == u"scaleMin")
        q->scaleMin = value;
    else if (field == u"scaleMax")
        q->scaleMax = value;
    else if (field == u"ratingMax")
        q->ratingMax = value;
    else if (field == u"maxFiles")
        q->maxFiles = value;
    else if (field == u"maxSizeMb")
        q->maxSizeMb = value;
    // A redraw is needed because the captions of the scale labels contain these numbers.
    touched();
}

void FormBuilderState::toggleAccept(const QString &id, const QString &kind)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    if (q->accept.contains(kind))
        q->accept.removeAll(kind);
    else
        q->accept.append(kind);
    touched();
}

void FormBuilderState::setItemLabel(const QString &id, const QString &list, const QString &itemId,
                                    const QString &text)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    // Any list name other than "rows" means the columns, here and in removeItem and addItem.
    for (FOption &o : list == u"rows" ? q->rows : q->columns)
        if (o.id == itemId)
            o.label = text.left(200);
    touched(false);
}

void FormBuilderState::removeItem(const QString &id, const QString &list, const QString &itemId)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    QList<FOption> &items = list == u"rows" ? q->rows : q->columns;
    // The last row or column stays, so a grid keeps at least one of each.
    if (items.size() < 2)
        return;
    items.removeIf([&](const FOption &o) { return o.id == itemId; });
    touched();
}

void FormBuilderState::addItem(const QString &id, const QString &list)
{
    FQuestion *q = question(id);
    if (!q)
        return;
    const bool rows = list == u"rows";
    QList<FOption> &items = rows ? q->rows : q->columns;
    // The same limits as canAddRow and canAddColumn, checked here again in case the view calls
    // anyway.
    if (items.size() >= (rows ? 30 : 15))
        return;
    items.append({newLocalId(rows ? u"r"_s : u"c"_s),
                  (rows ? u"Baris "_s : u"Kolom "_s) + QString::number(items.size() + 1)});
    touched();
}

} // namespace velto::forms
