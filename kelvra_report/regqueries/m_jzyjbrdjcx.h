#pragma once

#include "platform/runtime/menu.h"

namespace regqueries {

// The triage query's print pop-up: the destination list (the rows of dw_1
// in the print form d_jzyjbrdjcx_abrqx, through the hidden dw_report) and
// dw_1 itself. Neither reads the database; both ask the printer set-up first.
class m_jzyjbrdjcx : public rt::Menu
{
    Q_OBJECT
public:
    m_jzyjbrdjcx();

    rt::Menu m_dybrqxcx;
    rt::Menu m_dyyjbrdjcx;

private:
    static void printDestinations();
};

} // namespace regqueries
