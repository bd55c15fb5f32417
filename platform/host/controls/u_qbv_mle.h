#pragma once

#include "platform/runtime/controls/multilineedit.h"
#include "platform/runtime/menu.h"

#include <memory>

namespace host {

// The system's multi-line edit; kfx_selectall selects its whole text. Its
// context menu is the framework's edit menu m_edit (made by class name),
// whose commands go to the field's window.
class u_qbv_mle : public rt::MultiLineEdit
{
    Q_OBJECT
public:
    u_qbv_mle();
    ~u_qbv_mle() override;
    virtual void kfx_selectall();

    rt::Menu *contextMenu() const { return m_contextMenu.get(); }

private:
    std::unique_ptr<rt::Menu> m_contextMenu;
};

} // namespace host
