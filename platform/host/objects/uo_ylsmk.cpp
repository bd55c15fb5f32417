#include "platform/host/objects/uo_ylsmk.h"

#include "platform/host/functions/msg.h"

namespace host {

QString uo_ylsmk::uf_readctk() const
{
    msg(QStringLiteral("提示"), QStringLiteral("\r\n本机没有连接磁卡读卡器，请直接刷卡！"), 2, 1, 1);
    return QString();
}

QString uo_ylsmk::uf_readylsmk() const
{
    msg(QStringLiteral("提示"), QStringLiteral("\r\n本机没有连接市民卡读卡器！"), 2, 1, 1);
    return QString();
}

int uo_ylsmk::uf_jzkhcl(QString &text) const
{
    QString number = text.trimmed();
    if (number.startsWith(QLatin1Char('%')) || number.startsWith(QLatin1Char(';')))
        number.remove(0, 1);
    const qsizetype end = number.indexOf(QLatin1Char('?'));
    if (end >= 0)
        number.truncate(end);
    const qsizetype field = number.indexOf(QLatin1Char('='));
    if (field >= 0)
        number.truncate(field);
    text = number.trimmed();
    return text.isEmpty() ? 0 : 1;
}

} // namespace host
