#pragma once

#include "platform/runtime/controls/statictext.h"

namespace rt {

// A static text shown as a link, with the hand pointer; raises clicked. The
// address is the link's; what a click opens is the clicked script's (the
// host's link control opens it through the URL service).
class StaticHyperLink : public StaticText
{
    Q_OBJECT
public:
    StaticHyperLink();

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }

private:
    QString m_url;
};

} // namespace rt
