#pragma once

#include "platform/runtime/controls/tab.h"

#include <QList>
#include <QString>

namespace rt {
class EditMask;
class StaticText;
} // namespace rt

namespace host {

// What the host's date-range objects (uo_calendar, uo_calendar2, uo_calendar3,
// uo_calendar5) have in common: a user object on a report window whose edit
// masks the window reads and writes as texts ("yyyy-mm-dd", "hh:mm:ss",
// "hh:mm"). A window places the object with addControl() like any control;
// the object's own fields follow it onto the window at that moment, so they
// have the window as theirs and take the focus like its other fields.
class DateRangeObject : public rt::TabPage
{
    Q_OBJECT
public:
    ~DateRangeObject() override;

    // Why the fields give no period, in the report windows' error form: the
    // first field, in the order added, that is empty or holds no day of the
    // calendar ("2026-02-30") or no time of day. Empty when every field holds
    // its value as the host's uf_stringtodatetime reads it. A window shows the
    // text and retrieves nothing, rather than retrieving an empty period.
    QString of_checkfields() const;

protected:
    DateRangeObject();

    // Each part goes on the window, in the order added, with the object.
    void addPart(rt::Control &part);
    void addLabel(rt::StaticText &label, const QString &text, int x, int y, int width = kLabelWidth);
    // A date field: mask "yyyy-mm-dd", the client's today, the up and down
    // keys step it by days. The name says which date it is in a refusal.
    void addDateField(rt::EditMask &field, const QString &name, int x, int y);
    // A time field with its mask ("hh:mm:ss" or "hh:mm") and first text.
    void addTimeField(rt::EditMask &field, const QString &name, const QString &mask, const QString &text,
                      int x, int y);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Sizes shared by the objects' layouts, in window units.
    static constexpr int kRowHeight = 84;
    static constexpr int kRowStep = 100;
    static constexpr int kLabelWidth = 250;
    static constexpr int kDateWidth = 370;
    static constexpr int kTimeWidth = 290;
    static constexpr int kGap = 20;

private:
    struct CheckedField
    {
        const rt::EditMask *field;
        QString name;
        bool date;
    };

    void placeParts();

    QList<rt::Control *> m_parts;
    QList<CheckedField> m_checked;
    bool m_placed = false;
};

} // namespace host
