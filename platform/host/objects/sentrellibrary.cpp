/*
 * Loads a library, finds its function sentrel and keeps the pointer by absolute path, so later
 * calls skip the loader. A failure sets reason and is not kept, so the next call tries again;
 * success leaves reason untouched.
 */
#include "platform/host/objects/sentrellibrary.h"

#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

namespace host::sentrellibrary {

Entry entry(const QString &path, QString &reason)
{
    // Handles stay open for the life of the process, as the library expects.
    static QHash<QString, Entry> loaded;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const auto found = loaded.constFind(absolute); found != loaded.constEnd())
        return found.value();
    // RTLD_NOW makes unresolved functions fail here, with a reason, and not at the first call.
    void *handle = dlopen(QFile::encodeName(absolute).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        reason = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto function = reinterpret_cast<Entry>(dlsym(handle, "sentrel"));
    if (!function) {
        reason = QStringLiteral("%1 exports no function sentrel").arg(absolute);
        dlclose(handle);
        return nullptr;
    }
    loaded.insert(absolute, function);
    return function;
}

} // namespace host::sentrellibrary
