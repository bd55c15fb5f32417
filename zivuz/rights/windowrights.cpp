/*
 * Turns a window into the right that guards it and loads the signed-in user's rights from d_yhqx,
 * so that userMayOpen can test one against the other.
 */
#include "zivuz/rights/windowrights.h"

#include "platform/datawindow/datawindow.h"
#include "platform/host/globals.h"
#include "zivuz/signin/str_login.h"

namespace zivuz {

QString windowRight(const QString &className, const QString &dataObject)
{
    const QString &name = dataObject.isEmpty() ? className : dataObject;
    // Whatever the first two characters are, they are dropped: w_rights becomes m_rights.
    return QStringLiteral("m_") + name.mid(2);
}

UserRights UserRights::ofSignedInUser(rt::Transaction &transaction)
{
    UserRights rights;
    if (login.userid.isEmpty())
        return rights;
    dw::DataWindow ldw_rights;
    if (!ldw_rights.setDataObject(QStringLiteral("d_yhqx")))
        return rights;
    ldw_rights.setTransObject(&transaction);
    // Rows count from 1, so a result of zero or below leaves the set empty.
    const long rows = ldw_rights.retrieve({rt::Value(login.xtxh), rt::Value(login.userid)});
    for (long row = 1; row <= rows; ++row)
        rights.m_rights.insert(ldw_rights.getItemString(row, QStringLiteral("cdx")));
    return rights;
}

bool userMayOpen(const QString &className, const QString &dataObject)
{
    return UserRights::ofSignedInUser(host::sqlca).mayOpen(className, dataObject);
}

} // namespace zivuz
