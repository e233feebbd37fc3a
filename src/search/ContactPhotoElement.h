#pragma once

#include "widgets/ListElement.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <cstdint>

// The photo square of an acquaintance's list row: the contact's photo, else the placeholder, with
// the contact's id as the element's value.
ListElement ContactPhotoElement(QRect square, const QImage& photo, const QPixmap& placeholder,
                                int32_t id);
