/*
 * Hosts a page for tests: show creates the page as a child, sizes it to the host, shows both and
 * starts its timer; handleMessage keeps only message numbers.
 */
#include "support/PageHost.h"

#include "app/CVezDialog.h"

PageHost::PageHost(QSize size) {
    resize(size);
}

void PageHost::show(CVezDialog& page, int timerPeriod) {
    // Create comes first so the page's window exists before it is sized and shown.
    page.Create(this);
    page.setGeometry(rect());
    QWidget::show();
    page.show();
    page.StartPageTimer(timerPeriod);
}

intptr_t PageHost::handleMessage(uint32_t message, uintptr_t, intptr_t) {
    messages.push_back(message);
    return 0;
}
