/*
 * Appends time-stamped entries to log files in the program folder. The folder comes from gnv_app,
 * so its of_init must have run before the first entry.
 */
#include "platform/host/objects/errorlog.h"

#include "platform/base/gbk.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/runtime/services/services.h"

#include <QDir>
#include <QFile>

namespace host::errorlog {

QString path(const QString &fileName)
{
    return QDir(gnv_app.is_apppath).filePath(fileName);
}

int append(const QString &fileName, const QString &text)
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return -1;
    const QString stamp = rt::services().clock().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QByteArray entry = gbk::encode(stamp + QStringLiteral("\r\n") + text + QStringLiteral("\r\n\r\n"));
    // A write may only reach the file's buffer, so success also needs the flush, where a full disk
    // can first show.
    return file.write(entry) == entry.size() && file.flush() ? 1 : -1;
}

} // namespace host::errorlog
