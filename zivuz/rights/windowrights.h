#pragma once

#include <QSet>
#include <QString>

namespace rt {
class Transaction;
}

namespace zivuz {

// The right that opening a window takes: the object name of the frame menu's
// item that opens it, as a group's rights name it (yhzqx.cdx): "m_" and the
// class without its "w_" (w_jzyjbrdjcx: m_jzyjbrdjcx), or, for a window
// shown with a data window object (w_report), "m_" and the object without its
// "d_" (d_jzyjrctj_xtyjfj_month: m_jzyjrctj_xtyjfj_month).
QString windowRight(const QString &className, const QString &dataObject = {});

// What the signed-in user's groups in the running system grant (yhzqx over
// yhqx, read through d_yhqx). Rights are codes compared exactly, letter case
// included.
class UserRights
{
public:
    // No rights at all.
    UserRights() = default;
    // The rights given.
    explicit UserRights(QSet<QString> rights) : m_rights(std::move(rights)) {}
    // The rights of login's user in login's system, read now on the
    // transaction. Nobody signed in, or a read that fails: no rights, so
    // nothing opens that a right guards.
    static UserRights ofSignedInUser(rt::Transaction &transaction);

    bool grants(const QString &right) const { return m_rights.contains(right); }
    // Whether the user may open the window: the one rule for the frame's
    // menu, edis --open and every window that guards itself.
    bool mayOpen(const QString &className, const QString &dataObject = {}) const
    {
        return grants(windowRight(className, dataObject));
    }

private:
    QSet<QString> m_rights;
};

// The same, read afresh on sqlca, for a window that asks once.
bool userMayOpen(const QString &className, const QString &dataObject = {});

} // namespace zivuz
