#pragma once

#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/menu.h"

#include <memory>

namespace host {

// The system's single-line edit: the runtime's, under the system's class
// name, with the framework's edit menu m_edit (made by class name) as its
// context menu. The menu's commands go to the field's window.
class u_qbv_sle : public rt::SingleLineEdit
{
    Q_OBJECT
public:
    u_qbv_sle();
    ~u_qbv_sle() override;

    rt::Menu *contextMenu() const { return m_contextMenu.get(); }

private:
    std::unique_ptr<rt::Menu> m_contextMenu;
};

} // namespace host
