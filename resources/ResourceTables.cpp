#include "ResourceTables.h"

#include <string_view>

namespace
{

struct CStringEntry
{
    int nID;
    const char* pszText;
};

// Prompts: the text before "\n" is the status-bar prompt, the text after it the tool tip.
const CStringEntry g_strings[] = {
    {IDR_MAINFRAME, "Merovan解答\n\nQuovix\n\n\nQuovix.Document\nQuovix Document"},
    {IDS_APP_TITLE, "Merovan解答程序"},
    {IDS_IDLE_MESSAGE, " "},
    {ID_FILE_NEW, "建立新图形\n新建"},
    {ID_FILE_OPEN, "打开一个现有图形\n打开"},
    {ID_FILE_SAVE, "保存活动图形\n保存图形"},
    {ID_FILE_SAVE_AS, "将活动图形以一个新文件名保存\n另存为"},
    {ID_SAVE_POSITION, "把现在的局面作为一个新关卡的初始状态存入新文件\n存为关卡"},
    {ID_APP_EXIT, "退出应用程序；提示保存文档\n退出"},
    {ID_APP_ABOUT, "显示程序信息\n"},
    {ID_SOLVE_FEWEST_PUSHES, "这是程序的主要算法"},
    {ID_SOLVE_STRONG, "不求最少，尽快为大型关卡找到一个解\n强力求解"},
    {ID_IMPROVE_MOVES, "从初始状态起改进记录的解答，使移动次数更少"},
    {ID_IMPROVE_PUSHES, "从初始状态起改进记录的解答，使推动次数更少"},
    {ID_STRONG_IMPROVES, "强力求解找到解后，再用几秒钟改进它的移动次数"},
    {ID_TOOL_BLANK, "空白\n空白"},
    {ID_TOOL_WALL, "墙壁\n墙壁"},
    {ID_TOOL_BOX, "箱子\n箱子"},
    {ID_TOOL_BOX_ON_GOAL, "箱子在目标点上\n箱子在目标点上"},
    {ID_TOOL_MAN, "箭头\n箭头"},
    {ID_TOOL_MAN_ON_GOAL, "箭头在目标点上\n箭头在目标点上"},
    {ID_TOOL_GOAL, "目标点\n目标点"},
    {ID_STEP_FORWARD, "前进或察看解答结果(快捷键空格键)\n前进或察看解答结果(空格键)"},
    {ID_STEP_BACK, "后退一步(快捷键后退键)\n后退(后退键)"},
    {ID_SAVE_STEPS, "存储推导步骤\n存储推导步骤"},
    {ID_LOAD_STEPS, "载入推导步骤\n载入推导步骤"},
    {ID_RESET_TO_START, "回到初始状态\n回到初始状态"},
    {ID_GO_TO_END, "前进到记录的步骤的结尾(快捷键End)\n跳到结尾(End)"},
    {ID_VIEW_ZOOM_IN, "把图形放大一级\n放大"},
    {ID_VIEW_ZOOM_OUT, "把图形缩小一级\n缩小"},
    {ID_VIEW_ZOOM_FIT, "让图形适合窗口大小\n适合窗口"},
    {ID_VIEW_CLASSIC, "以原来的大小显示整个图板，不居中，不缩放\n经典视图"},
    {ID_HELP_KEYS, "列出所有按键和鼠标操作\n按键说明"},
    {ID_LEVEL_PREV, "打开文件里的上一关\n上一关"},
    {ID_LEVEL_NEXT, "打开文件里的下一关\n下一关"},
    {ID_VIEW_LEVEL_LIST, "显示或隐藏文件里所有关卡的列表\n关卡列表"},
    {ID_COPY_LEVEL, "把这一关以文本复制到剪贴板\n复制关卡"},
    {ID_PASTE_LEVEL, "打开剪贴板里的关卡\n粘贴关卡"},
    {ID_COPY_SOLUTION, "把记录的全部步骤以LURD复制到剪贴板\n复制解答"},
    {ID_PASTE_SOLUTION, "把剪贴板里的LURD解答从初始状态起作为记录的步骤\n粘贴解答"},
    {ID_RESUME_LINE, "从上次离开这一关时的推导接着走\n继续上次的推导"},
    {ID_RESUME_ALWAYS, "打开一关时总是接着上次的推导\n总是继续"},
    {ID_LEVEL_SOLUTIONS, "列出这一关记下的解答，播放选中的一个\n本关的解答"},
    {ID_WRITE_SOLUTIONS, "把这一关最好的解答写到关卡文件里这一关的下面\n把解答写入关卡文件"},
    {ID_PLAY, "自动播放光标后面的步骤，按任意键或单击鼠标暂停\n播放"},
    {ID_SPEED_SLOW, "播放和行走每步0.3秒\n慢速"},
    {ID_SPEED_NORMAL, "播放和行走每步0.12秒\n正常速度"},
    {ID_SPEED_FAST, "播放和行走每步0.04秒\n快速"},
    {ID_SPEED_INSTANT, "播放和行走一下子走完\n瞬间"},
    {ID_UNDO_RUN, "后退一段：一次行走和它后面的推动\n后退一段"},
    {ID_REDO_RUN, "前进一段：一次行走和它后面的推动\n前进一段"},
};

const CMenuItem g_fileMenu[] = {
    {"新建(&N)\tCtrl+N", ID_FILE_NEW},
    {"打开(&O)...\tCtrl+O", ID_FILE_OPEN},
    {"保存(&S)\tCtrl+S", ID_FILE_SAVE},
    {"另存为(&A)...", ID_FILE_SAVE_AS},
    {"把当前局面存为关卡…", ID_SAVE_POSITION},
    {nullptr, ID_SEPARATOR},
    {"退出(&X)", ID_APP_EXIT},
};

const CMenuItem g_solveMenu[] = {
    {"任意一个解\tF7", ID_SOLVE_ANY},
    {"最少推动次数\tF8", ID_SOLVE_FEWEST_PUSHES},
    {"最少移动次数\tF9", ID_SOLVE_FEWEST_MOVES},
    {"强力求解\tShift+F7", ID_SOLVE_STRONG},
    {"强力求解后改进几秒", ID_STRONG_IMPROVES},
    {nullptr, ID_SEPARATOR},
    {"改进解答(最少移动)", ID_IMPROVE_MOVES},
    {"改进解答(最少推动)", ID_IMPROVE_PUSHES},
    {nullptr, ID_SEPARATOR},
    {"播放(&P)\tF5", ID_PLAY},
    {"慢速", ID_SPEED_SLOW},
    {"正常速度", ID_SPEED_NORMAL},
    {"快速", ID_SPEED_FAST},
    {"瞬间", ID_SPEED_INSTANT},
};

const CMenuItem g_editMenu[] = {
    {"后退一步\tBackspace", ID_STEP_BACK},
    {"前进一步\tSpace", ID_STEP_FORWARD},
    {"回到初始状态\tHome", ID_RESET_TO_START},
    {"跳到结尾\tEnd", ID_GO_TO_END},
    {"后退一段\tCtrl+Shift+Z", ID_UNDO_RUN},
    {"前进一段\tCtrl+Shift+Y", ID_REDO_RUN},
    {nullptr, ID_SEPARATOR},
    {"载入推导步骤...", ID_LOAD_STEPS},
    {"存储推导步骤...", ID_SAVE_STEPS},
    {nullptr, ID_SEPARATOR},
    {"复制关卡\tCtrl+Shift+C", ID_COPY_LEVEL},
    {"粘贴关卡\tCtrl+V", ID_PASTE_LEVEL},
    {nullptr, ID_SEPARATOR},
    {"复制解答\tCtrl+Alt+C", ID_COPY_SOLUTION},
    {"粘贴解答\tCtrl+Alt+V", ID_PASTE_SOLUTION},
};

const CMenuItem g_levelMenu[] = {
    {"上一关\tPgUp", ID_LEVEL_PREV},
    {"下一关\tPgDown", ID_LEVEL_NEXT},
    {nullptr, ID_SEPARATOR},
    {"关卡列表", ID_VIEW_LEVEL_LIST},
    {nullptr, ID_SEPARATOR},
    {"继续上次的推导\tCtrl+R", ID_RESUME_LINE},
    {"总是继续上次的推导", ID_RESUME_ALWAYS},
    {"本关的解答...", ID_LEVEL_SOLUTIONS},
    {"把解答写入关卡文件", ID_WRITE_SOLUTIONS},
};

const CMenuItem g_viewMenu[] = {
    {"放大(&I)\tCtrl+=", ID_VIEW_ZOOM_IN},
    {"缩小(&O)\tCtrl+-", ID_VIEW_ZOOM_OUT},
    {"适合窗口(&F)\tCtrl+0", ID_VIEW_ZOOM_FIT},
    {nullptr, ID_SEPARATOR},
    {"经典视图(1:1)(&C)", ID_VIEW_CLASSIC},
};

const CMenuItem g_helpMenu[] = {
    {"按键说明(&K)\tF1", ID_HELP_KEYS},
    {"关于Quovix", ID_APP_ABOUT},
};

const CMenuPopup g_menu[] = {
    {"文件(&F)", g_fileMenu},
    {"解答(&J)", g_solveMenu},
    {"编辑(&E)", g_editMenu},
    {"关卡(&L)", g_levelMenu},
    {"查看(&V)", g_viewMenu},
    {"帮助(&H)", g_helpMenu},
};

const CAccelerator g_accelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},   {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT}, {"Ctrl+C", ID_EDIT_COPY}, {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"Ctrl+=", ID_VIEW_ZOOM_IN},  {"Ctrl++", ID_VIEW_ZOOM_IN}, {"Ctrl+-", ID_VIEW_ZOOM_OUT},
    {"Ctrl+0", ID_VIEW_ZOOM_FIT},
    // Keys players know from other programs, beside the ones above.
    {"Ctrl+Z", ID_STEP_BACK},  {"Ctrl+Y", ID_STEP_FORWARD}, {"Ctrl+Q", ID_APP_EXIT},
    {"F7", ID_SOLVE_ANY},      {"F8", ID_SOLVE_FEWEST_PUSHES}, {"F9", ID_SOLVE_FEWEST_MOVES},
    {"Shift+F7", ID_SOLVE_STRONG},
    {"F1", ID_HELP_KEYS},     {"F5", ID_PLAY},
    {"Home", ID_RESET_TO_START}, {"End", ID_GO_TO_END},
    {"Ctrl+Shift+Z", ID_UNDO_RUN}, {"Ctrl+Shift+Y", ID_REDO_RUN},
    {"PgUp", ID_LEVEL_PREV},  {"PgDown", ID_LEVEL_NEXT},
    {"Ctrl+Shift+C", ID_COPY_LEVEL}, {"Ctrl+V", ID_PASTE_LEVEL},
    {"Ctrl+Alt+C", ID_COPY_SOLUTION}, {"Ctrl+Alt+V", ID_PASTE_SOLUTION},
    {"Ctrl+R", ID_RESUME_LINE},
};

// Every key and mouse action, for the Help menu's list. Keep it in step with the accelerators
// above, the view's keys and the README.
const CKeyHelp g_keyHelp[] = {
    {"←  ↑  →  ↓", "移动搬运工；前面是箱子而且箱子后面是空地时，推动箱子"},
    {"Backspace、Ctrl+Z", "后退一步"},
    {"空格键、Ctrl+Y", "前进一步，逐步察看解答"},
    {"Home", "回到初始状态"},
    {"End", "跳到结尾：前进到记录的步骤的结尾"},
    {"Ctrl+Shift+Z、Ctrl+Shift+Y", "后退、前进一段：一次行走和它后面的推动"},
    {"鼠标左键（游戏）", "单击空地：搬运工走到那里；单击旁边的箱子：推动它"},
    {"鼠标左键（编辑）", "用选中的工具画格子；按住拖动，画过经过的每个格子"},
    {"鼠标右键（编辑）", "退出编辑，回到游戏"},
    {"F7、F8、F9、Shift+F7", "任意一个解、最少推动次数、最少移动次数、强力求解"},
    {"F5", "播放光标后面的步骤；播放时按任意键或单击鼠标暂停"},
    {"Ctrl+=、Ctrl+-、Ctrl+0", "放大、缩小、适合窗口"},
    {"Ctrl+N、Ctrl+O、Ctrl+S", "新建、打开、保存"},
    {"Ctrl+Q", "退出"},
    {"PgUp、PgDown", "文件里的上一关、下一关；在关卡列表里双击一关打开它"},
    {"Ctrl+Shift+C、Ctrl+V", "复制关卡、粘贴关卡"},
    {"Ctrl+Alt+C、Ctrl+Alt+V", "复制解答、粘贴解答（LURD）"},
    {"Ctrl+R", "继续上次的推导"},
    {"F1", "按键说明"},
};

const int g_toolbar[] = {
    ID_FILE_NEW,     ID_FILE_OPEN,        ID_FILE_SAVE, ID_SEPARATOR,      ID_TOOL_WALL,
    ID_TOOL_BLANK,   ID_TOOL_GOAL,        ID_TOOL_BOX,  ID_TOOL_BOX_ON_GOAL, ID_TOOL_MAN,
    ID_TOOL_MAN_ON_GOAL, ID_SEPARATOR,    ID_STEP_FORWARD, ID_RESET_TO_START, ID_STEP_BACK,
    ID_LOAD_STEPS,   ID_SAVE_STEPS,       ID_SEPARATOR, ID_SOLVE_STRONG, ID_SEPARATOR,
    ID_APP_ABOUT,
};

} // namespace

const char* LoadStringResource(int nID)
{
    for (const CStringEntry& entry : g_strings)
        if (entry.nID == nID)
            return entry.pszText;
    return nullptr;
}

std::string StringField(int nID, int nField)
{
    std::string_view text = LoadStringResource(nID) ? LoadStringResource(nID) : "";
    for (int i = 0; i < nField; ++i)
    {
        const size_t nBreak = text.find('\n');
        if (nBreak == std::string_view::npos)
            return "";
        text.remove_prefix(nBreak + 1);
    }
    return std::string(text.substr(0, text.find('\n')));
}

std::span<const CMenuPopup> MainMenu()
{
    return g_menu;
}

std::span<const CAccelerator> MainAccelerators()
{
    return g_accelerators;
}

std::span<const CKeyHelp> KeyHelp()
{
    return g_keyHelp;
}

std::span<const int> MainToolbar()
{
    return g_toolbar;
}
