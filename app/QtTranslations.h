#pragma once
// Qt's own texts (file dialogs, message box buttons, key names) in Simplified Chinese, the
// language of the rest of the program, whatever the desktop's language.

// Installs Qt's Simplified Chinese translations once per process; false when they are not
// installed (Debian package qt6-translations-l10n), and Qt's texts stay English.
bool InstallQtTranslations();
