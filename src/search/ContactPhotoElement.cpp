/*
 * Builds a bitmap list element that fills the given square with the contact's photo, or with the
 * placeholder when the photo is null.
 */
#include "search/ContactPhotoElement.h"

ListElement ContactPhotoElement(QRect square, const QImage& photo, const QPixmap& placeholder,
                                int32_t id) {
    ListElement picture;
    picture.kind = ListElement::Bitmap;
    picture.left = square.left();
    picture.top = square.top();
    picture.width = square.width();
    picture.height = square.height();
    picture.bitmap = photo.isNull() ? placeholder : QPixmap::fromImage(photo);
    picture.value = QString::number(id);
    return picture;
}
