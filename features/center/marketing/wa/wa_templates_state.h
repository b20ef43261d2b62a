#pragma once

#include "features/center/marketing/wa/wa_tab_state.h"

#include <QColor>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include <vector>

namespace velto::center::wa {

// The template tab: the message templates by category, their preview rendered by the back-end,
// and for managers creating, editing, deleting them and adding the built-in ones.
// Not final: QML derives from the types it creates.
class WaTemplatesTabState : public velto::center::wa::WaTabState
{
    Q_OBJECT
    QML_ELEMENT
    // The category chosen ("" for all) and the chips' options.
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    // One row per template, in the order received: {id, title, subtitle, meta, tone, badge}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit WaTemplatesTabState(QObject *parent = nullptr);
    WaTemplatesTabState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString category() const { return m_category; }
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList rows() const;

    Q_INVOKABLE void setCategory(const QString &category);
    // "Buat template bawaan".
    Q_INVOKABLE void generateDefaults();
    // The actions name a template by its id, never by its row: the list may reload while a sheet
    // or a confirmation is open, and a row number would then point at another template.
    // The action sheet of a template: its title and rows; empty when the template is gone.
    Q_INVOKABLE QVariantMap sheet(const QString &id) const;
    // "Pratinjau": the rendered text, delivered through previewReady.
    Q_INVOKABLE void preview(const QString &id);
    // "Template baru" / "Ubah": the template form.
    Q_INVOKABLE void create();
    Q_INVOKABLE void edit(const QString &id);
    // "Hapus" after the confirmation.
    Q_INVOKABLE void remove(const QString &id);
    // The preview's chat bubble in the palette in force.
    Q_INVOKABLE static QColor bubbleColor();

    // The form's body: the collected values with the description, variables and switch made up.
    [[nodiscard]] static core::Json body(const core::Json &values, bool withSlug);

Q_SIGNALS:
    void previewReady(const QString &title, const QString &text);

protected:
    QCoro::Task<core::Json> fetch() override;
    void apply(core::Json answer) override;
    [[nodiscard]] bool isEmpty() const override { return m_records.empty(); }

private:
    QCoro::Task<> runGenerate();
    QCoro::Task<> runPreview(QString id, QString title);
    void openTemplateForm(const core::Json *record);
    [[nodiscard]] const core::Json *recordById(const QString &id) const;

    QString m_category;
    std::vector<core::Json> m_records;
};

} // namespace velto::center::wa
