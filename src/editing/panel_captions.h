// Remembers which interface key each caption of a panel shows, so the panel can switch languages at run
// time: labels, buttons, group boxes and tab pages register once, apply() sets every text.
#pragma once

#include "i18n/interface_keys.h"
#include "i18n/language.h"

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QTabWidget;

class TPanelCaptions {
public:
    explicit TPanelCaptions(TInterfaceWindow window) : window_(window) {}

    // The key's text with the suffix the panel's window gives it.
    void add(QLabel* label, const char* key);
    void add(QAbstractButton* button, const char* key);
    void add(QGroupBox* group, const char* key);
    void addTab(QTabWidget* tabs, int index, const char* key);
    // A key listed under another window (shared words such as "Browse"), with that window's suffix.
    void add(QAbstractButton* button, TInterfaceWindow window, const char* key);
    void add(QLabel* label, TInterfaceWindow window, const char* key);
    // Any other use of a text, such as a link label's anchor.
    void add(std::function<void(const QString&)> set, TInterfaceWindow window, const char* key);

    void apply(const TLanguage& language) const;

private:
    struct Entry {
        std::function<void(const QString&)> set;
        TInterfaceWindow window;
        QString key;
    };
    TInterfaceWindow window_;
    std::vector<Entry> entries_;
};
