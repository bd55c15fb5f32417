/*
 * Builds a button's icon from up to two picture files, one for each state; both setters store
 * their name and rebuild the whole icon.
 */
#include "platform/runtime/controls/picturebutton.h"

#include <QIcon>
#include <QPushButton>

namespace rt {

PictureButton::PictureButton()
{
    declareClass(QStringLiteral("picturebutton"));
}

void PictureButton::setPictureName(const QString &file)
{
    m_pictureName = file;
    applyIcon();
}

void PictureButton::setDisabledName(const QString &file)
{
    m_disabledName = file;
    applyIcon();
}

void PictureButton::applyIcon()
{
    // Starting from an empty icon is what removes a picture whose name was cleared.
    QIcon icon;
    if (!m_pictureName.isEmpty())
        icon.addFile(m_pictureName, QSize(), QIcon::Normal);
    if (!m_disabledName.isEmpty())
        icon.addFile(m_disabledName, QSize(), QIcon::Disabled);
    widgetAs<QPushButton>()->setIcon(icon);
}

} // namespace rt
