#include "platform/runtime/controls/checkbox.h"

#include <QCheckBox>

namespace rt {

CheckBox::CheckBox()
    : Control(std::make_unique<QCheckBox>())
{
    declareClass(QStringLiteral("checkbox"));
    QObject::connect(box(), &QCheckBox::clicked, this,
                     [this] { triggerEvent(QStringLiteral("clicked")); });
}

QString CheckBox::text() const { return box()->text(); }
void CheckBox::setText(const QString &text) { box()->setText(text); }
bool CheckBox::checked() const { return box()->checkState() == Qt::Checked; }
void CheckBox::setChecked(bool on) { box()->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
bool CheckBox::threeState() const { return box()->isTristate(); }
void CheckBox::setThreeState(bool on) { box()->setTristate(on); }
bool CheckBox::thirdState() const { return box()->checkState() == Qt::PartiallyChecked; }

void CheckBox::setThirdState(bool on)
{
    if (on)
        box()->setCheckState(Qt::PartiallyChecked);
    else if (thirdState())
        box()->setCheckState(Qt::Unchecked);
}

QCheckBox *CheckBox::box() const
{
    return widgetAs<QCheckBox>();
}

} // namespace rt
