#include "features/ai/ai_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_cards.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_limits.h"
#include "features/ai/ai_message_model.h"
#include "features/ai/ai_threads.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

namespace {

core::VovOda *g_client = nullptr;

// The API clients of screens made by QML: the process ones, or the test's.
struct Clients
{
    AiApi *api;
    AiThreads *threads;
};

Clients clients()
{
    if (!g_client)
        return {&AiApi::instance(), &AiThreads::instance()};
    static core::VovOda *made = nullptr;
    static std::unique_ptr<AiApi> api;
    static std::unique_ptr<AiThreads> threads;
    if (made != g_client) {
        made = g_client;
        api = std::make_unique<AiApi>(*g_client);
        threads = std::make_unique<AiThreads>(*g_client);
    }
    return {api.get(), threads.get()};
}

} // namespace

AiScreenState::AiScreenState(QObject *parent) : QObject(parent)
{
    const Clients c = clients();
    m_api = c.api;
    m_conversation = std::make_unique<AiConversation>(*c.api, *c.threads);
    m_model = std::make_unique<AiMessageModel>(*m_conversation);
    connect(m_conversation.get(), &AiConversation::stateChanged, this,
            &AiScreenState::stateChanged);
    connect(m_conversation.get(), &AiConversation::messagesChanged, this,
            &AiScreenState::stateChanged);
    connect(m_conversation.get(), &AiConversation::optionsChanged, this,
            &AiScreenState::optionsChanged);
    connect(m_conversation.get(), &AiConversation::toast, this, &AiScreenState::toast);
    connect(m_conversation.get(), &AiConversation::scrollToEnd, this, &AiScreenState::scrollToEnd);
}

AiScreenState::~AiScreenState() = default;

void AiScreenState::useClient(core::VovOda *client)
{
    g_client = client;
}

bool AiScreenState::isBusy() const
{
    return m_conversation->isBusy();
}

bool AiScreenState::isLoading() const
{
    return m_conversation->isLoading();
}

QString AiScreenState::loadError() const
{
    return m_conversation->messages().empty() ? m_conversation->loadError() : QString();
}

bool AiScreenState::isEmpty() const
{
    return m_conversation->messages().empty();
}

void AiScreenState::setComposerText(const QString &text)
{
    if (text == m_composer)
        return;
    m_composer = text;
    Q_EMIT composerChanged();
}

QString AiScreenState::usageText() const
{
    const auto &usage = m_conversation->usage();
    return usage ? UsageToday::parse(*usage).text() : QString();
}

double AiScreenState::usageShare() const
{
    const auto &usage = m_conversation->usage();
    return usage ? UsageToday::parse(*usage).share() : 0.0;
}

int AiScreenState::usageLevel() const
{
    return static_cast<int>(ai::usageLevel(usageShare()));
}

int AiScreenState::pendingCount() const
{
    int count = 0;
    for (const AiApproval &a : m_conversation->pendingApprovals())
        count += a.actionable() ? 1 : 0;
    return count;
}

QVariantList AiScreenState::pendingApprovals() const
{
    QVariantList out;
    for (const AiApproval &a : m_conversation->pendingApprovals())
        out.append(approvalCard(a));
    return out;
}

QString AiScreenState::depth() const
{
    return m_conversation->effectiveDepth();
}

QString AiScreenState::depthLabel() const
{
    return ai::depthLabel(depth());
}

QVariantList AiScreenState::depths() const
{
    QVariantList out;
    const auto cap = m_conversation->maxDepth();
    for (const AiDepth &d : aiDepths) {
        const QString id = QString::fromUtf16(d.id);
        out.append(QVariantMap{{u"id"_s, id},
                               {u"label"_s, QString::fromUtf16(d.label)},
                               {u"description"_s, QString::fromUtf16(d.description)},
                               {u"allowed"_s, depthAllowed(id, cap)}});
    }
    return out;
}

bool AiScreenState::webAvailable() const
{
    return m_conversation->webAvailable();
}

bool AiScreenState::webOn() const
{
    return m_conversation->webOn();
}

bool AiScreenState::canBackground() const
{
    return m_conversation->canBackground();
}

bool AiScreenState::background() const
{
    return m_conversation->background();
}

void AiScreenState::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    m_model->setDark(dark);
    Q_EMIT darkChanged();
}

void AiScreenState::open(const QVariantMap &args)
{
    const QString thread = args.value(u"thread"_s).toString();
    if (!m_opened) {
        m_opened = true;
        m_conversation->start(thread.isEmpty() ? std::nullopt : std::optional<QString>(thread));
        const QString prompt = args.value(u"prompt"_s).toString().trimmed();
        // A question that arrives in a link waits in the composer until the user sends it.
        if (thread.isEmpty() && !prompt.isEmpty())
            setComposerText(prompt.left(AiConversation::kMaxPromptChars));
        return;
    }
    if (!thread.isEmpty() && m_conversation->threadId() != thread)
        m_conversation->openThread(thread);
}

void AiScreenState::send()
{
    if (isBusy() || !hasText())
        return;
    const QString text = m_composer;
    setComposerText(QString());
    m_conversation->send(text);
}

void AiScreenState::ask(const QString &text)
{
    m_conversation->send(text);
}

void AiScreenState::stop()
{
    m_conversation->stop();
}

void AiScreenState::newThread()
{
    m_conversation->newThread();
}

void AiScreenState::openThread(const QString &id)
{
    if (!id.isEmpty())
        m_conversation->openThread(id);
}

void AiScreenState::retryLoad()
{
    m_conversation->load();
}

void AiScreenState::setDepth(const QString &id)
{
    m_conversation->setDepthPreference(id);
}

void AiScreenState::setWeb(bool on)
{
    m_conversation->setWebPreference(on);
}

void AiScreenState::setBackground(bool on)
{
    m_conversation->setBackground(on);
}

void AiScreenState::decide(int row, const QString &approvalId, const QString &decision)
{
    const auto &messages = m_conversation->messages();
    if (row < 0 || row >= static_cast<int>(messages.size()))
        return;
    m_conversation->decide(messages[static_cast<size_t>(row)], approvalId, decision);
    m_model->touch(row);
}

void AiScreenState::decidePending(const QString &approvalId, const QString &decision)
{
    m_conversation->decidePending(approvalId, decision);
}

void AiScreenState::closePending()
{
    m_conversation->prunePending();
}

void AiScreenState::openSource(const QVariantMap &map)
{
    AiSource source;
    source.name = map.value(u"name"_s).toString();
    source.kind = map.value(u"kind"_s).toString();
    auto optional = [&](const QString &key) -> std::optional<QString> {
        const QString value = map.value(key).toString();
        return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    };
    source.url = optional(u"url"_s);
    source.driveFileId = optional(u"driveFileId"_s);
    source.snippet = optional(u"snippet"_s);
    source.mime = optional(u"mime"_s);
    switch (sourceRoute(source)) {
    case SourceRoute::OfficeViewer:
    case SourceRoute::DrivePreview:
        Q_EMIT driveFileRequested(
            {{u"id"_s, *source.driveFileId},
             {u"name"_s, source.name},
             {u"mime"_s, source.mime.value_or(QString())},
             {u"office"_s, sourceRoute(source) == SourceRoute::OfficeViewer}});
        return;
    case SourceRoute::Browser:
        openLink(*source.url);
        return;
    case SourceRoute::Sheet: {
        QVariantMap sheet = map;
        sheet[u"kindLabel"_s] = sourceKindLabel(source.kind);
        sheet[u"openable"_s] = source.url && isOpenableLink(*source.url);
        Q_EMIT sourceSheetRequested(sheet);
        return;
    }
    }
}

void AiScreenState::openFile(const QVariantMap &file)
{
    const QString driveId = file.value(u"driveFileId"_s).toString();
    const QString name = file.value(u"name"_s).toString();
    if (!driveId.isEmpty()) {
        AiSource source;
        source.kind = u"drive"_s;
        source.name = name;
        source.driveFileId = driveId;
        Q_EMIT driveFileRequested(
            {{u"id"_s, driveId},
             {u"name"_s, name},
             {u"mime"_s, file.value(u"mime"_s).toString()},
             {u"office"_s, sourceRoute(source) == SourceRoute::OfficeViewer}});
        return;
    }
    QPointer<AiScreenState> self(this);
    core::openRemoteFile(m_api->client(), file.value(u"url"_s).toString(), name, false,
                         [self](const QString &text) {
                             if (self)
                                 Q_EMIT self->toast(text, true);
                         });
}

void AiScreenState::openLink(const QString &address)
{
    if (!isOpenableLink(address)) {
        Q_EMIT toast(u"Tautan ini tidak dapat dibuka."_s, true);
        return;
    }
    (void)core::openExternal(address);
}

void AiScreenState::copy(const QString &text, const QString &confirmation)
{
    QGuiApplication::clipboard()->setText(text);
    Q_EMIT toast(confirmation, false);
}

} // namespace velto::ai

#include "moc_ai_screen_state.cpp"
