/*
 * Keeps one static table of the main window's commands, giving each its menu text, status-bar
 * prompt, shortcuts, icon and, for page commands, its tab index, and gives the order of the
 * toolbar buttons. The table is built on the first call of MainCommands and lives until the
 * program ends, so pointers from FindMainCommand stay valid for the whole run.
 */
#include "mainwindow/MainCommands.h"

#include "mainwindow/CommandIds.h"
#include "resources/TextIds.h"

namespace {

QList<MainCommand> buildCommands()
{
    using namespace CommandId;
    using Icon = AppIcons::Id;
    QList<MainCommand> commands = {
        {FileNew, TextId::ItemNew, TextId::PromptNew, {QKeySequence(Qt::CTRL | Qt::Key_N)}, Icon::New},
        {FileOpen, TextId::ItemOpen, TextId::PromptOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}, Icon::Open},
        {FileSave, TextId::ItemSave, TextId::PromptSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}, Icon::Save},
        {FileSaveAs, TextId::ItemSaveAs, TextId::PromptSaveAs, {}, std::nullopt},
        {Parameter, TextId::ItemParameter, TextId::PromptParameter, {}, std::nullopt},
        {AppExit, TextId::ItemExit, TextId::PromptExit, {}, std::nullopt},
        {EditUndo, TextId::ItemUndo, TextId::PromptUndo,
         {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}, std::nullopt},
        {EditCut, TextId::ItemCut, TextId::PromptCut,
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}, Icon::Cut},
        {EditCopy, TextId::ItemCopy, TextId::PromptCopy,
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}, Icon::Copy},
        {EditPaste, TextId::ItemPaste, TextId::PromptPaste,
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}, Icon::Paste},
        {Run, TextId::ItemRun, Run, {}, Icon::Run},
        {RetryRun, TextId::ItemRetryRun, TextId::PromptRetryRun, {}, Icon::RetryRun},
    };
    // The order here is the tab order: entry i gets tab index i and the text numbers
    // ItemPageOption + i and PromptPageOption + i, so those strings must follow one another in
    // this order; PageDateien, for example, is tab 4 with ItemPageOption + 4.
    const int pages[] = {PageOption, PagePruefdatei, PageMuster, PageDatum, PageDateien, PageZip, PageUnzip};
    for (int tab = 0; tab < 7; ++tab)
        commands.append({pages[tab], TextId::ItemPageOption + tab, TextId::PromptPageOption + tab, {}, std::nullopt, tab});
    commands.append({ViewToolbar, TextId::ItemToolbar, TextId::PromptToolbar, {}, std::nullopt});
    commands.append({ViewStatusBar, TextId::ItemStatusBar, TextId::PromptStatusBar, {}, std::nullopt});
    commands.append({ToolStreams, TextId::MenuStreams, TextId::PromptStreams, {}, std::nullopt});
    commands.append({ToolReplace, TextId::MenuReplace, TextId::PromptReplace, {}, std::nullopt});
    commands.append({ToolRights, TextId::MenuRights, TextId::PromptRights, {}, std::nullopt});
    commands.append({Help, TextId::ItemHelp, TextId::PromptHelp, {}, std::nullopt});
    commands.append({About, TextId::ItemAbout, TextId::PromptAbout, {}, Icon::About});
    commands.append({SoftwareUpdate, TextId::ItemUpdate, TextId::PromptUpdate, {}, std::nullopt});
    return commands;
}

} // namespace

const QList<MainCommand> &MainCommands()
{
    static const QList<MainCommand> commands = buildCommands();
    return commands;
}

const MainCommand *FindMainCommand(int id)
{
    // A linear search over the 27 entries; the first entry with the id wins, and an id outside the
    // table, such as RecentFile, gives null.
    for (const MainCommand &command : MainCommands()) {
        if (command.Id == id)
            return &command;
    }
    return nullptr;
}

QList<int> ToolbarCommands()
{
    using namespace CommandId;
    // Zero is no command number in the table, so FindMainCommand gives null for it; it divides the
    // buttons into four groups: file, clipboard, run and About.
    return {FileNew, FileOpen, FileSave, 0, EditCut, EditCopy, EditPaste, 0, Run, RetryRun, 0, About};
}
