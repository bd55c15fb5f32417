#pragma once

#include "platform/runtime/controls/statictext.h"

namespace rt {

// A static text shown as a link, with the hand pointer. A click raises clicked
// and then opens the address, if the link has one, through the URL service.
class StaticHyperLink : public StaticText
{
    Q_OBJECT
public:
    StaticHyperLink();

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_url;
};

} // namespace rt
