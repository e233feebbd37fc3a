/*
 * Draws a small JPEG per business on its first request, a category-coloured background with the
 * name's first character and a caption, and keeps the bytes in a map under a mutex so later
 * requests reuse them.
 */
#include "ThumbnailService.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

std::string ThumbnailService::draw(const Business& business) const {
    QImage image(Width, Height, QImage::Format_RGB32);
    // One hue per category, so that pictures of one kind look alike.
    const int hue = int(qHash(business.category) % 360);
    image.fill(QColor::fromHsv(hue, 90, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The letter box stops 12 pixels above the bottom, leaving the strip from Height - 13 for the
    // caption.
    painter.drawText(QRect(0, 0, Width, Height - 12), Qt::AlignCenter, business.name.left(1));
    font.setPixelSize(9);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, Height - 13, Width, 12), Qt::AlignCenter,
                     QStringLiteral("demo data"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes.toStdString();
}

PortalReply ThumbnailService::answer(int businessId) const {
    for (const Business& business : data.businesses()) {
        if (business.id != businessId)
            continue;
        // The lock is held through draw, so concurrent requests for one id draw it once, while
        // requests for other ids wait meanwhile.
        std::lock_guard<std::mutex> guard(lock);
        auto found = drawn.find(businessId);
        if (found == drawn.end())
            found = drawn.emplace(businessId, draw(business)).first;
        return {200, "image/jpeg", found->second};
    }
    // Only an id absent from the data set gets 404; the scan over the businesses runs on every
    // request, drawn or not.
    return PortalReply::error(404, "no such thumbnail");
}
