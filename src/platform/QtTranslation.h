#pragma once

// Qt's own Korean texts (the standard buttons "확인", "취소", the line edit's menu, ...), from
// the translations that the distribution ships with Qt.
class QtTranslation {
public:
    // Installs the Korean translation once for the application; false when it is not installed
    // on this system (Qt's English texts stay).
    static bool installKorean();
};
