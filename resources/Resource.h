#pragma once
// Numbers of the program's resources and commands. The numbers are part of the program's
// identity: menus, accelerators and the toolbar refer to commands by them.

// Menu, accelerators, toolbar, frame icon and the document template string.
constexpr int IDR_MAINFRAME = 128;

// Cell icons.
constexpr int IDI_WALL = 130;
constexpr int IDI_MAN_RIGHT = 131;
constexpr int IDI_FLOOR = 132;
constexpr int IDI_GOAL = 133;
constexpr int IDI_BOX = 134;
constexpr int IDI_BOX_ON_GOAL = 135;
constexpr int IDI_MAN_ON_GOAL_DOWN = 136;
constexpr int IDI_MAN_UP = 147;
constexpr int IDI_MAN_DOWN = 148;
constexpr int IDI_MAN_LEFT = 149;
constexpr int IDI_MAN_ON_GOAL_LEFT = 150;
constexpr int IDI_MAN_ON_GOAL_UP = 151;
constexpr int IDI_MAN_ON_GOAL_RIGHT = 152;

// Tool cursors.
constexpr int IDC_FLOOR = 140;
constexpr int IDC_WALL = 141;
constexpr int IDC_BOX = 142;
constexpr int IDC_BOX_ON_GOAL = 143;
constexpr int IDC_MAN = 144;
constexpr int IDC_MAN_ON_GOAL = 145;
constexpr int IDC_GOAL = 146;

// Commands of the program.
constexpr int ID_TOOL_MAN = 32772;
constexpr int ID_TOOL_GOAL = 32773;
constexpr int ID_TOOL_BLANK = 32776;
constexpr int ID_TOOL_WALL = 32777;
constexpr int ID_TOOL_BOX = 32778;
constexpr int ID_TOOL_BOX_ON_GOAL = 32779;
constexpr int ID_TOOL_MAN_ON_GOAL = 32780;
constexpr int ID_STEP_FORWARD = 32787;
constexpr int ID_STEP_BACK = 32788;
constexpr int ID_SOLVE_FEWEST_PUSHES = 32791;
constexpr int ID_SOLVE_ANY = 32792;
constexpr int ID_SAVE_STEPS = 32793;
constexpr int ID_LOAD_STEPS = 32794;
constexpr int ID_RESET_TO_START = 32796;
constexpr int ID_SOLVE_FEWEST_MOVES = 32797;
constexpr int ID_VIEW_ZOOM_IN = 32798;
constexpr int ID_VIEW_ZOOM_OUT = 32799;
constexpr int ID_VIEW_ZOOM_FIT = 32800;
constexpr int ID_VIEW_CLASSIC = 32801;
constexpr int ID_HELP_KEYS = 32802;
constexpr int ID_PLAY = 32803;
constexpr int ID_SPEED_SLOW = 32804;
constexpr int ID_SPEED_NORMAL = 32805;
constexpr int ID_SPEED_FAST = 32806;
constexpr int ID_LEVEL_PREV = 32807;
constexpr int ID_LEVEL_NEXT = 32808;
constexpr int ID_VIEW_LEVEL_LIST = 32809;
constexpr int ID_COPY_LEVEL = 32810;
constexpr int ID_PASTE_LEVEL = 32811;
constexpr int ID_COPY_SOLUTION = 32812;
constexpr int ID_PASTE_SOLUTION = 32813;
constexpr int ID_SOLVE_STRONG = 32814;
constexpr int ID_SAVE_POSITION = 32815;
// What is kept of each level.
constexpr int ID_RESUME_LINE = 32840;
constexpr int ID_RESUME_ALWAYS = 32841;
constexpr int ID_LEVEL_SOLUTIONS = 32842;
constexpr int ID_WRITE_SOLUTIONS = 32843;
// Improving a solution.
constexpr int ID_IMPROVE_MOVES = 32850;
constexpr int ID_IMPROVE_PUSHES = 32851;
constexpr int ID_STRONG_IMPROVES = 32852;
// The window's own commands of play and editing.
constexpr int ID_GO_TO_END = 32830;
constexpr int ID_SPEED_INSTANT = 32831;
constexpr int ID_UNDO_RUN = 32832;
constexpr int ID_REDO_RUN = 32833;

// Standard commands of a desktop program.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// Standard strings and window identifiers.
constexpr int IDS_APP_TITLE = 57344;
constexpr int IDS_IDLE_MESSAGE = 57345;
constexpr int IDW_TOOLBAR = 0xE800;
constexpr int IDW_STATUS_BAR = 0xE801;
constexpr int ID_SEPARATOR = 0;
