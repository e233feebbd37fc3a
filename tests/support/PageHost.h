#pragma once

#include "platform/WindowMessage.h"

#include <QWidget>
#include <vector>

class CVezDialog;

// Stands in for the main dialog in page tests: the page is created as its child at the size of
// a handheld's client area, and the private messages the page sends it are recorded.
class PageHost : public QWidget, public MessageHandler {
public:
    explicit PageHost(QSize size = {240, 268});

    // Creates the page's window here, shows it and starts its page timer with the period.
    void show(CVezDialog& page, int timerPeriod = 0);
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    std::vector<uint32_t> messages;
};
