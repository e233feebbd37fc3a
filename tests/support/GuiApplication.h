#pragma once

// Makes sure that one QApplication exists for widget tests (offscreen unless a platform is set).
void ensureGuiApplication();
