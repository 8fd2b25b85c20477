#pragma once

class QCoreApplication;
class QTranslator;

// The dialogs, buttons and context menus Qt itself draws (the file dialogs among them) speak
// German whatever the user's locale, where Qt's German texts are installed. False when they
// are not; the program then goes on with Qt's English texts.
bool InstallQtGermanTexts(QCoreApplication &app, QTranslator &translator);
