#pragma once

#include <QUrl>

namespace rt {

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Hands the address to the desktop's browser or mail program; true when
    // the desktop took it.
    virtual bool open(const QUrl &url) = 0;
};

class DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};

} // namespace rt
