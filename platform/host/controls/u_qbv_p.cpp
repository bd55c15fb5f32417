#include "platform/host/controls/u_qbv_p.h"

#include "platform/host/objects/n_appmanager.h"

#include <QDir>
#include <QWidget>

namespace host {

u_qbv_p::u_qbv_p()
{
    declareClass(QStringLiteral("u_qbv_p"));
    event(QStringLiteral("kfx_paint"), &u_qbv_p::kfx_paint);
    event(QStringLiteral("kfx_trans"), &u_qbv_p::kfx_trans);
}

int u_qbv_p::setPictureName(const QString &systemPath)
{
    if (systemPath.isEmpty() || QDir::isAbsolutePath(systemPath) || systemPath.startsWith(QLatin1Char(':')))
        return rt::Picture::setPictureName(systemPath);
    return rt::Picture::setPictureName(gnv_app.of_getpath(systemPath));
}

void u_qbv_p::kfx_paint()
{
    widget()->update();
}

void u_qbv_p::kfx_trans()
{
    m_transparent = true;
    widget()->setAutoFillBackground(false);
    widget()->setAttribute(Qt::WA_TranslucentBackground);
    widget()->update();
}

} // namespace host
