#pragma once

#include "platform/datawindow/datawindow.h"
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_sle.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/statictext.h"

#include <QString>

#include <memory>
#include <vector>

namespace host {

// What the host's registration windows (w_jzyjbrdj, w_jzlqxxdj, w_jzlqxxdj0,
// w_jzrypgdj, w_jzcspgdj) share: a read-only view of the registration that
// belongs to one triage record. The department's own registration programs
// write these records; this client only shows them.
//
// Each window names its data window object, whose one retrieval argument is
// the triage record number; its visible columns become labelled fields, the
// label being the text of the heading object named after the column and "_t".
// Opened with the record number as its parameter, the window shows that
// record; wf_jsxx shows another in the open window. A window that names a
// form object too (the triage card, the case front page) prints the record
// shown in it through cb_print.
class RegistrationView : public w_base
{
    Q_OBJECT
public:
    rt::StaticText st_hint;
    u_ownbtn cb_print{QStringLiteral("cb_print")};
    u_ownbtn cb_exit{QStringLiteral("cb_exit")};

    ~RegistrationView() override;

    // Loads and shows the registration of the triage record: 1 shown, 0 no
    // such registration (the fields are emptied and the hint says so), -1 the
    // database refused (the hint gives its text). The second argument is
    // accepted for the callers and not used.
    int wf_jsxx(const QString &as_jlxh, const QString &as_text = QString());
    // Prints the record shown on the window's form object: 1 printed, -1
    // not (the message says why).
    int wf_print();

    // The record number shown, and a field's text by its column name; empty
    // for a column the window does not show.
    QString is_jlxh() const { return m_key; }
    QString fieldText(const QString &column) const;

protected:
    RegistrationView(const QString &title, const QString &dataObject, const QString &printObject = QString());

    void kfx_preopen() override;
    void open();

private:
    struct Field
    {
        int column;
        std::unique_ptr<rt::StaticText> label;
        std::unique_ptr<u_qbv_sle> value;
    };

    void buildFields();
    QString headingOf(const QString &column) const;
    QString displayText(int column) const;
    void showHint(const QString &text, bool problem);

    dw::DataWindow ids_record;
    std::vector<Field> m_fields;
    QString m_printObject;
    QString m_parm;
    QString m_key;
    QString m_dbError;
};

} // namespace host
