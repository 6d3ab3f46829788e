/*
 * Each add overload stores an Entry made of a setter lambda that captures the widget, the
 * interface window whose suffix applies, and the key converted from UTF-8. The overloads without a
 * window use the one given at construction. apply() walks the entries in the order they were
 * registered and passes each setter the interfaceText for its window and key, so a widget
 * registered twice is set twice and the later text wins.
 */
#include "editing/panel_captions.h"

#include "i18n/interface_text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <utility>

void TPanelCaptions::add(QLabel* label, const char* key)
{
    add(label, window_, key);
}

void TPanelCaptions::add(QAbstractButton* button, const char* key)
{
    add(button, window_, key);
}

void TPanelCaptions::add(QGroupBox* group, const char* key)
{
    entries_.push_back({[group](const QString& text) { group->setTitle(text); }, window_, QString::fromUtf8(key)});
}

void TPanelCaptions::addTab(QTabWidget* tabs, int index, const char* key)
{
    entries_.push_back(
        {[tabs, index](const QString& text) { tabs->setTabText(index, text); }, window_, QString::fromUtf8(key)});
}

void TPanelCaptions::add(QAbstractButton* button, TInterfaceWindow window, const char* key)
{
    entries_.push_back({[button](const QString& text) { button->setText(text); }, window, QString::fromUtf8(key)});
}

void TPanelCaptions::add(QLabel* label, TInterfaceWindow window, const char* key)
{
    entries_.push_back({[label](const QString& text) { label->setText(text); }, window, QString::fromUtf8(key)});
}

void TPanelCaptions::add(std::function<void(const QString&)> set, TInterfaceWindow window, const char* key)
{
    entries_.push_back({std::move(set), window, QString::fromUtf8(key)});
}

void TPanelCaptions::apply(const TLanguage& language) const
{
    // The widgets are held as raw pointers inside the lambdas, so apply must run only while every
    // registered widget still exists.
    for (const Entry& entry : entries_) entry.set(interfaceText(language, entry.window, entry.key));
}
