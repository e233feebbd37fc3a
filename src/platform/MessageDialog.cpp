/*
 * Builds the dialog that MessageBox shows: an optional style icon beside a word-wrapped plain-text
 * label, the standard buttons centred below, and a fixed size. The constructor lays everything
 * out, then fitTo narrows the label until the whole dialog fits within widthLimit, which is the
 * parent window's width capped by the screen width.
 */
#include "platform/MessageDialog.h"

#include "platform/ScreenMetrics.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QStyle>

namespace {
constexpr int IconSize = 24;

QIcon styleIcon(QMessageBox::Icon kind) {
    switch (kind) {
    case QMessageBox::Information:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case QMessageBox::Question:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    case QMessageBox::Warning:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    default:
        // Any other kind, Critical included, gets the critical icon; NoIcon never gets here
        // because the constructor adds no icon for it.
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    }
}
} // namespace

MessageDialog::MessageDialog(QMessageBox::Icon iconKind, const QString& caption,
                             const QString& text, QDialogButtonBox::StandardButtons standard,
                             QWidget* parent)
    : QDialog(parent), label(new QLabel(text, this)),
      buttons(new QDialogButtonBox(standard, Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // A fixed size constraint makes the dialog take exactly its size hint, which fitTo reads after
    // each activate.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* message = new QHBoxLayout;
    if (iconKind != QMessageBox::NoIcon) {
        icon = new QLabel(this);
        icon->setPixmap(styleIcon(iconKind).pixmap(IconSize, IconSize));
        icon->setAlignment(Qt::AlignTop);
        message->addWidget(icon);
    }
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    message->addWidget(label);
    layout->addLayout(message);
    layout->addWidget(buttons, 0, Qt::AlignCenter);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fitTo(widthLimit(parent));
}

int MessageDialog::widthLimit(const QWidget* parent) {
    const int screen = ScreenMetrics::screenSize().width();
    if (parent == nullptr)
        return screen;
    const int window = parent->window()->width();
    // A window whose width is zero or less is ignored, and the screen width is the limit.
    return window > 0 ? std::min(window, screen) : screen;
}

// The text keeps its own width while it fits; beyond that it wraps to what the frame leaves.
void MessageDialog::fitTo(int limit) {
    const QFontMetrics metrics(label->font());
    int natural = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line) + 2);
    label->setFixedWidth(natural);
    layout()->activate();
    // The first activate gives the size hint at the natural width, and any excess comes off the
    // label alone: natural 300, hint 340 and limit 320 give a label of 280.
    const int excess = sizeHint().width() - limit;
    if (excess > 0)
        label->setFixedWidth(std::max(1, natural - excess));
    layout()->activate();
}
