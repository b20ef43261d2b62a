#pragma once

#include "features/center/assets/loaded_list_state.h"
#include "features/center/form/form_page_state.h"

#include <QPointer>
#include <QVariantList>

namespace velto::center::assets {

// The page a letterhead is previewed as: its HTML between a fixed opening and closing.
[[nodiscard]] QString letterheadPage(const core::Json &letterhead);
// That page drawn through Qt's rich-text subset: no script runs and no resource is loaded except
// images written inline as data addresses. A PNG data address of the given width.
[[nodiscard]] QString letterheadPreview(const QString &page, int width);
[[nodiscard]] core::Json letterheadBody(const core::Json &values);

// The letterhead templates of printed delivery orders: listed, added, changed, previewed and
// removed.
// Not final: QML derives from the types it creates.
class LetterheadsState : public velto::center::assets::LoadedListState
{
    Q_OBJECT
    QML_ELEMENT
    // [{id, title, subtitle, meta, active, badge ("default", "inactive" or "")}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    explicit LetterheadsState(QObject *parent = nullptr);
    LetterheadsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool canCreate() const;

    // The action sheet of a row: [{id, label, icon, danger}].
    Q_INVOKABLE QVariantList sheetRows() const;
    Q_INVOKABLE QString nameAt(const QString &id) const;
    Q_INVOKABLE void openForm(const QString &id);
    Q_INVOKABLE void remove(const QString &id);
    // The preview of the template with id as a PNG data address, width pixels wide.
    Q_INVOKABLE QString preview(const QString &id, int width) const;

Q_SIGNALS:
    void formRequested(velto::center::FormPageState *form);

protected:
    QCoro::Task<std::vector<core::Json>> fetch() override;

private:
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::assets
