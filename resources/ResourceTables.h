#pragma once
// The user-interface tables: strings, menu, accelerators and toolbar. Plain data, so that the
// window builds its menus and bars from them and the tests can hold the window against them.

#include <span>
#include <string>

#include "Resource.h"

// The text of a string resource, or null when the table has none.
const char* LoadStringResource(int nID);

// Field nField of a string resource split at "\n", or "" when it has no such field. For a
// command, field 0 is its status-bar prompt and field 1 its tool tip; for IDR_MAINFRAME,
// field 0 is the window title.
std::string StringField(int nID, int nField);

// A menu item; a separator has no text and command ID_SEPARATOR.
struct CMenuItem
{
    const char* pszText;
    int nID;
};

struct CMenuPopup
{
    const char* pszText;
    std::span<const CMenuItem> items;
};

std::span<const CMenuPopup> MainMenu();

// An accelerator: the key in the portable form "Ctrl+N", and its command.
struct CAccelerator
{
    const char* pszKey;
    int nID;
};

std::span<const CAccelerator> MainAccelerators();

// One line of the list of keys and mouse actions: what to press, and what it does.
struct CKeyHelp
{
    const char* pszKeys;
    const char* pszAction;
};

std::span<const CKeyHelp> KeyHelp();

// Toolbar entries in order; ID_SEPARATOR marks a gap. Each button takes the next picture
// of the toolbar strip.
std::span<const int> MainToolbar();

constexpr int TOOLBAR_BUTTON_WIDTH = 16;
constexpr int TOOLBAR_BUTTON_HEIGHT = 15;
