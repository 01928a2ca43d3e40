#include "frame_window.h"

#include <commctrl.h>

#include "app.h"
#include "context_help_mode.h"
#include "help_context.h"

namespace {

constexpr char kIdlePrompt[] = "Ready";

// The window whose F1 key an accelerator table took as the help command; the system's own F1
// message for it, which follows the key, asks nothing more.
thread_local HWND t_f1TakenAsCommand = nullptr;

}  // namespace

FrameWindow::FrameWindow() {
  // Fly-by help: the prompt of the button the pointer rests on, as for a menu item.
  toolBar_.SetHoverHandler([this](UINT id) { ShowPrompt(id, id ? MF_STRING : 0xFFFF, nullptr); });
}

bool FrameWindow::CreateFrame(const char* title, DWORD style, DWORD exStyle, const RECT& area, int menuId,
                              int acceleratorsId, HICON icon) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  HMENU menu = menuId ? ::LoadMenuA(instance, MAKEINTRESOURCEA(menuId)) : nullptr;
  if (acceleratorsId) accelerators_ = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(acceleratorsId));
  const char* className = RegisterWindowClass("VireldanFrame", reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1),
                                              CS_DBLCLKS, icon);
  if (!Create(exStyle, title, style, area.left, area.top, area.right - area.left, area.bottom - area.top, nullptr,
              menu, className))
    return false;
  if (menuId) ::SetWindowContextHelpId(Handle(), ResourceHelpContext(menuId));
  return true;
}

void FrameWindow::RecalcLayout() {
  if (!Handle() || ::IsIconic(Handle())) return;
  RECT area = {};
  ::GetClientRect(Handle(), &area);
  if (statusBar_.Handle()) {
    statusBar_.Resize();
    area.bottom -= statusBar_.Height();
  }
  if (toolBar_.Handle()) dock_.Layout(area);
  if (!client_) return;
  ::MoveWindow(client_, area.left, area.top, area.right > area.left ? area.right - area.left : 0,
               area.bottom > area.top ? area.bottom - area.top : 0, TRUE);
  clientLaidOut_ = true;
}

void FrameWindow::EnableToolBarDocking(DockSide side) {
  toolBar_.SetDropHandler([this](POINT screen) { DropToolBar(screen); });
  DockToolBar(side);
}

void FrameWindow::DockToolBar(DockSide side) {
  dock_.Dock(side);
  LayOutMovedToolBar();
}

void FrameWindow::FloatToolBar(POINT topLeft) {
  dock_.Float(topLeft, [this] { DockToolBar(dock_.DockedSide()); });
  LayOutMovedToolBar();
}

void FrameWindow::LayOutMovedToolBar() {
  RecalcLayout();
  // Moved windows take their pixels along: the panes, moved after the bar, would carry the bar's
  // image from where it now lies to beside it.
  ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FrameWindow::ShowToolBar(bool show) {
  dock_.Show(show);
  RecalcLayout();
}

void FrameWindow::DropToolBar(POINT screen) {
  RECT client = {};
  ::GetClientRect(Handle(), &client);
  ::MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  DockSide side = DockSide::Top;
  if (DockSideAt(client, screen, side))
    DockToolBar(side);
  else
    FloatToolBar(screen);
}

bool FrameWindow::RouteCommand(UINT id) {
  if (id == kContextHelpCommand) {
    RunContextHelp();
    return true;
  }
  if (activeView_ && activeView_->OnCommand(id)) return true;
  if (OnCommand(id)) return true;
  App* app = App::Instance();
  return app && app->OnCommand(id);
}

bool FrameWindow::RouteUpdate(CommandState& state) {
  if (state.id == kContextHelpCommand) return true;
  if (activeView_ && activeView_->OnUpdateCommand(state)) return true;
  if (OnUpdateCommand(state)) return true;
  App* app = App::Instance();
  return app && app->OnUpdateCommand(state);
}

void FrameWindow::UpdateControlBars() {
  if (!toolBar_.Handle()) return;
  struct FrameRoute : CommandTarget {
    FrameWindow* frame;
    bool OnUpdateCommand(CommandState& state) override { return frame->RouteUpdate(state); }
  } route;
  route.frame = this;
  toolBar_.UpdateButtons(route);
}

void FrameWindow::UpdateMenu(HMENU menu) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = ::GetMenuItemID(menu, i);
    if (id == 0 || id == UINT(-1)) continue;  // separators and submenus
    CommandState state;
    state.id = id;
    if (!RouteUpdate(state)) state.enabled = false;
    ::EnableMenuItem(menu, UINT(i), MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
    ::CheckMenuItem(menu, UINT(i), MF_BYPOSITION | (state.checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

void FrameWindow::ShowPrompt(UINT id, UINT flags, HMENU menu) {
  if (!statusBar_.Handle()) return;
  if (flags == 0xFFFF && !menu) {
    statusBar_.SetPaneText(0, kIdlePrompt);
    return;
  }
  statusBar_.SetPaneText(0, (flags & (MF_POPUP | MF_SEPARATOR)) ? std::string() : CommandPrompt(id));
}

void FrameWindow::RunContextHelp() {
  const auto buttonAt = [this](HWND window, POINT screen) -> UINT {
    if (window != toolBar_.Handle()) return 0;
    ::ScreenToClient(window, &screen);
    return toolBar_.CommandAt(screen);
  };
  ContextHelpChoice choice;
  if (!RunContextHelpMode(Handle(), buttonAt, choice)) return;
  if (choice.command) return OpenHelpAt(Handle(), CommandHelpContext(choice.command));
  // The window answers as to F1: a dialog with its topic, the others through the frame.
  HELPINFO info = {sizeof info,   HELPINFO_WINDOW, ::GetDlgCtrlID(choice.window), choice.window,
                   HelpContextOf(choice.window), choice.screen};
  ::SendMessageA(choice.window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void FrameWindow::OnHelpKey(const HELPINFO* info) {
  if (highlightedCommand_) {
    const UINT command = highlightedCommand_;
    ::EndMenu();  // the help comes in front of the program, not under its menu
    return OpenHelpAt(Handle(), CommandHelpContext(command));
  }
  // The control F1 was pressed on, also in a window this frame owns (which passes F1 on to it),
  // or, when the menu of such a window was open, that window.
  const HWND asked = info && info->iContextType == HELPINFO_WINDOW ? static_cast<HWND>(info->hItemHandle)
                                                                   : ::GetActiveWindow();
  OpenHelpAt(asked ? asked : Handle(), 0);
}

void FrameWindow::OpenHelpAt(HWND asked, DWORD context) {
  if (App::Instance()) App::Instance()->OnHelp(asked, context);
}

bool FrameWindow::PreTranslateMessage(MSG& message) {
  // Keys typed into an edit control (a label being renamed, a text field) are the control's own:
  // Delete, Escape and F2 must not turn into commands there.
  char className[16] = {};
  if (message.hwnd) ::GetClassNameA(message.hwnd, className, sizeof className);
  if (::lstrcmpiA(className, "Edit") == 0) return false;
  if (message.message == kKeyF1Message) {
    if (message.hwnd != t_f1TakenAsCommand) return false;  // a key that went to a dialog's own handling
    t_f1TakenAsCommand = nullptr;
    return true;
  }
  if (!accelerators_ || !::TranslateAcceleratorA(Handle(), accelerators_, &message)) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_F1) t_f1TakenAsCommand = message.hwnd;
  return true;
}

LRESULT FrameWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreateFrame() ? 0 : -1;
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_COMMAND:
      // Menus, accelerators and the toolbar's buttons; controls' own notifications go on.
      if (lParam == 0 || reinterpret_cast<HWND>(lParam) == toolBar_.Handle()) {
        RouteCommand(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (!HIWORD(lParam)) UpdateMenu(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_MENUSELECT:
      // Popups, separators, the system menu and the menu's end name no command of the program.
      highlightedCommand_ = (HIWORD(wParam) & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) || !lParam ? 0 : LOWORD(wParam);
      ShowPrompt(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
      return 0;
    case WM_NOTIFY: {
      NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == TTN_GETDISPINFOA) {
        static std::string tip;  // the tool tip keeps the pointer until it asks again
        tip = CommandTip(UINT(header->idFrom));
        reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = const_cast<char*>(tip.c_str());
        return 0;
      }
      break;
    }
    case WM_SYSCOLORCHANGE:
      PassOnToDescendants(message, wParam, lParam);
      break;
    case WM_SETTINGCHANGE:
      PassOnToDescendants(message, wParam, lParam);
      [[fallthrough]];
    case WM_DEVMODECHANGE:
      if (App::Instance() && App::Instance()->MainWindow() == Handle())
        App::Instance()->OnSettingChange(message, reinterpret_cast<const char*>(lParam));
      break;
    case WM_HELP:
      // Also F1 in its menus, in its message boxes and the windows it owns, which pass WM_HELP to
      // their owner.
      OnHelpKey(reinterpret_cast<const HELPINFO*>(lParam));
      return TRUE;
    case WM_SETFOCUS:
      if (activeView_ && activeView_->Handle()) ::SetFocus(activeView_->Handle());
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      if (App::Instance() && App::Instance()->MainWindow() == Handle()) ::PostQuitMessage(0);
      break;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}
