/*
 * Shared placement for the sync pages. Controls are created through DialogControl with the page's
 * control IDs, and each place function positions a control and returns its height so a page can
 * stack the next one below. Distances are given in base pixels and pass through scaled.
 */
#include "directory/SyncPageLayout.h"

#include "app/CVezDialog.h"
#include "app/DialogControl.h"
#include "app/ProgramResources.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {
// A handheld's buttons are wider than their text: five lines of text high.
constexpr int ButtonWidthInLines = 5;
} // namespace

int SyncPageLayout::scaled(const QWidget* page, int pixels) {
    // 40 pixels become 80 on a high-resolution screen, and that is halved in landscape, giving 40
    // again.
    const int dense = CVezDialog::IsHighResolutionScreen() ? 2 * pixels : pixels;
    return page->width() > page->height() ? dense / 2 : dense;
}

QLabel* SyncPageLayout::addPicture(QWidget* page, int id) {
    auto* picture = DialogControl::add(page, id, new QLabel);
    const QPixmap pixmap = ProgramResources::picture(PictureId);
    picture->setPixmap(pixmap);
    // The label takes exactly the picture's size, so its height is what placeCentred returns.
    picture->setFixedSize(pixmap.size());
    return picture;
}

QLabel* SyncPageLayout::addText(QWidget* page, int id, const QString& text) {
    auto* label = DialogControl::add(page, id, new QLabel(text));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* SyncPageLayout::addButton(QWidget* page, int id, const QString& text) {
    auto* button = DialogControl::add(page, id, new QPushButton(text));
    const QSize hint = button->sizeHint();
    // The width is the text's hint or five line heights, whichever is larger; the height stays the
    // hint's.
    button->setFixedSize(
        std::max(hint.width(), button->fontMetrics().height() * ButtonWidthInLines), hint.height());
    return button;
}

int SyncPageLayout::placeCentred(QWidget* control, int pageWidth, int top) {
    const QSize size = control->size();
    placeCentred(control, pageWidth, top, size);
    return size.height();
}

void SyncPageLayout::placeCentred(QWidget* control, int pageWidth, int top, QSize size) {
    control->setGeometry((pageWidth - size.width()) / 2, top, size.width(), size.height());
}

int SyncPageLayout::placeText(QLabel* text, int left, int width, int top) {
    const int height = text->heightForWidth(width);
    text->setGeometry(left, top, width, height);
    return height;
}

int SyncPageLayout::placePictureAndText(QWidget* page, QLabel* picture, QLabel* text,
                                        int pictureTop, int textGap) {
    const int width = page->width();
    const int pictureHeight = placeCentred(picture, width, scaled(page, pictureTop));
    // The text spans the page width less 5 pixels on each side. The sum returned is the two
    // heights only, without the picture's top or the gap.
    return pictureHeight + placeText(text, 5, width - 10, pictureHeight + scaled(page, textGap));
}
