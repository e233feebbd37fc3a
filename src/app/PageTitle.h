#pragma once

#include <QLabel>

// The title static (control 200) along the top of a page; the page gets a column layout with
// the title on top.
class PageTitle : public QLabel {
public:
    static constexpr int ControlId = 200;

    PageTitle(const QString& text, QWidget* page);
};
