/*
 * Puts clipboard access for text and images behind an abstract interface, so callers can hold a
 * ClipboardService without knowing that QtClipboard is what answers them.
 */
#pragma once

#include <QImage>
#include <QString>

namespace rt {

class ClipboardService
{
public:
    virtual ~ClipboardService() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual QImage image() const = 0;
    virtual void setImage(const QImage &image) = 0;
};

class QtClipboard final : public ClipboardService
{
public:
    QString text() const override;
    void setText(const QString &text) override;
    QImage image() const override;
    void setImage(const QImage &image) override;
};

} // namespace rt
