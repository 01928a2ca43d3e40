// The application's own commands: the About box, printer set-up, shell file types, the hot-key
// list, the favourites, and the help topics.
#include <windows.h>

#include "about_dlg.h"
#include "command_ids.h"
#include "hotkeys_dlg.h"
#include "main_frame.h"
#include "program_help.h"
#include "program_state.h"
#include "shell_options.h"
#include "vireldan_app.h"

// Each entry maps an inclusive range of command ids to a handler; the last range sends every
// favourite's id to OnFavorites, which works out the index.
const CommandEntry<CVireldanApp> CVireldanApp::kCommands[] = {
    {ID_APP_ABOUT, ID_APP_ABOUT, &CVireldanApp::OnAbout, nullptr},
    {ID_PRINT_SETUP, ID_PRINT_SETUP, &CVireldanApp::OnPrintSetup, nullptr},
    {ID_SHELL_OPTIONS, ID_SHELL_OPTIONS, &CVireldanApp::OnShellOptions, nullptr},
    {ID_HOTKEYS, ID_HOTKEYS, &CVireldanApp::OnHotKeys, nullptr},
    {ID_USING_HELP, ID_USING_HELP, &CVireldanApp::OnHelpTopic, nullptr},
    {ID_WARRANTY, ID_WARRANTY, &CVireldanApp::OnHelpTopic, nullptr},
    {ID_FAVORITES_SHOW, ID_FAVORITES_SHOW, &CVireldanApp::OnFavorites, nullptr},
    {ID_FAVORITES_SHOW_MENU, ID_FAVORITES_SHOW_MENU, &CVireldanApp::OnFavorites, nullptr},
    {ID_FAVORITES_ADD, ID_FAVORITES_ADD, &CVireldanApp::OnFavorites, nullptr},
    {ID_FAVORITES_ADD_MENU, ID_FAVORITES_ADD_MENU, &CVireldanApp::OnFavorites, nullptr},
    {ID_FAVORITE_FIRST, ID_FAVORITE_LAST, &CVireldanApp::OnFavorites, nullptr},
};

// Only looks the id up in the table, without running anything.
bool CVireldanApp::Handles(UINT id) { return FindCommand(kCommands, id) != nullptr; }

bool CVireldanApp::OnCommand(UINT id) { return RunCommand(this, kCommands, id); }

bool CVireldanApp::OnUpdateCommand(CommandState& state) { return UpdateCommand(this, kCommands, state); }

void CVireldanApp::OnAbout(UINT) {
  CAboutDlg about;
  about.DoModal(MainWindow());
}

// Returns whether the user confirmed; the kept settings ask for colour even after a cancel.
bool CVireldanApp::PrintSetupColour() { return printer_.RunSetupDialog(MainWindow()); }

void CVireldanApp::OnSettingChange(UINT message, const char* what) { printer_.FollowDefaultPrinter(message, what); }

void CVireldanApp::OnPrintSetup(UINT) { PrintSetupColour(); }

void CVireldanApp::OnShellOptions(UINT) { RunShellOptions(MainWindow()); }

void CVireldanApp::OnHelpTopic(UINT id) {
  // Only two ids are routed here, so any id other than ID_USING_HELP gets the warranty topic.
  ShowHelp(MainWindow(), HELP_CONTEXT, id == ID_USING_HELP ? kUsingHelpContext : kWarrantyContext);
}

namespace {

// The favourites and the Send To targets are numbered by their place in their list, and share the
// topic of the list.
DWORD TopicContext(DWORD context) {
  // Takes the context as an offset from CommandHelpContext(0): a context three past that of
  // ID_FAVORITE_FIRST names the fourth favourite and gets the favourites list's topic. Contexts
  // below the base wrap around as unsigned and are returned unchanged.
  const UINT command = UINT(context - FrameWindow::CommandHelpContext(0));
  if (command >= ID_FAVORITE_FIRST && command <= ID_FAVORITE_LAST)
    return FrameWindow::CommandHelpContext(ID_FAVORITES_SHOW_MENU);
  if (command >= ID_SEND_TO_FIRST && command <= ID_SEND_TO_LAST)
    return FrameWindow::CommandHelpContext(ID_SEND_TO_PLACEHOLDER);
  return context;
}

}  // namespace

void CVireldanApp::OnHelp(HWND asked, DWORD context) {
  // A nonzero context is shown for the asking window's top-level window; a zero one leaves it to
  // the frame, only while the frame exists.
  if (context) return ShowHelp(::GetAncestor(asked, GA_ROOT), HELP_CONTEXT, TopicContext(context));
  if (frame_) frame_->OpenHelpFor(asked);
}

void CVireldanApp::OnHotKeys(UINT) { CHotKeysDlg().DoModal(MainWindow()); }

void CVireldanApp::OnFavorites(UINT id) {
  // Set only when the favourites window was created, so every favourites command is ignored
  // otherwise.
  CFavoritesDlg* favorites = g_program.favorites;
  if (!favorites) return;
  // Any other id in the table here is a favourite, indexed from zero at ID_FAVORITE_FIRST.
  if (id == ID_FAVORITES_SHOW || id == ID_FAVORITES_SHOW_MENU)
    favorites->Toggle();
  else if (id == ID_FAVORITES_ADD || id == ID_FAVORITES_ADD_MENU)
    favorites->OnAdd();
  else
    favorites->GoToFavorite(int(id - ID_FAVORITE_FIRST));
}
