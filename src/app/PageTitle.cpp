/*
 * Makes the page title bold, centred at the top and wrapping, and puts it first in a new column
 * layout whose trailing stretch keeps it at the top.
 */
#include "app/PageTitle.h"

#include <QVBoxLayout>

PageTitle::PageTitle(const QString& text, QWidget* page) : QLabel(text, page) {
    setObjectName(QString::number(ControlId));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(this);
    layout->addStretch();
}
